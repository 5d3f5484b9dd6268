// SPDX-License-Identifier: MIT
// The room that a control needs for its text, taken from what its style and its font say: the
// style's frame widths and contents rectangles, the font's line height and the ink extents of the
// text. No control is painted to find it. And where each control's text goes inside it, so that
// its ink lies clear of whatever the window draws over it.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace unmei {

// The rows and columns that the label's caption needs to show its whole ink.
QSize NeededRoom(const QLabel& label);

// The button's size at which its caption's ink lies inside the area its style gives the caption
// (its contents rectangle) and, where the style draws a focus rectangle around that area as Qt's
// common push button does, inside that rectangle's line.
QSize NeededRoom(const QPushButton& button);

// The field's size at which its style draws its frame as at the field's natural height, and at
// which the ink of each of samples, placed by PlaceText, lies inside the area where the field
// draws its text, with at least one clear row between it and the frame above and below.
QSize NeededRoom(const QLineEdit& field, const QStringList& samples);

// Moves the caption inside the label, from its place at the top, as little as keeps its ink
// within the label's top visibleRows rows (those that no field covers) and below its top edge.
void PlaceCaption(QLabel& label, int visibleRows);

// Sets the field's text margins above and below so that the ink of samples lies in the middle of
// the rows between its frame, clear of the frame by a row where the field is as high as
// NeededRoom asks. The style's margins at the sides stay.
void PlaceText(QLineEdit& field, const QStringList& samples);

// font itself when fits(font); otherwise the largest smaller size of it, in half points and no
// smaller than 5 points, for which fits holds (5 points when none does).
QFont FittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits);

}  // namespace unmei
