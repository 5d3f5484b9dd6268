// SPDX-License-Identifier: MIT
// Whether a control, at its present size, gives its text the room that its style and its font
// need; and the largest font in which a set of controls has that room.
#pragma once

#include <QFont>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace unmei {

// The label's caption, drawn as the label draws it, lies whole inside the label.
bool HasRoom(const QLabel& label);

// The button's caption, drawn as its style draws it, lies whole inside the area the style gives
// it (its contents rectangle) and clear of the focus frame the style draws when the button has
// the keyboard focus.
bool HasRoom(const QPushButton& button);

// The field draws its style's frame and focus frame as it does at the height the style asks for
// it, and a birth date in kanji and in digits lies whole inside the area where it draws its text.
bool HasRoom(const QLineEdit& field);

// font itself when fits(font); otherwise the largest smaller size of it, in half points and no
// smaller than 5 points, for which fits holds (5 points when none does).
QFont FittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits);

}  // namespace unmei
