// SPDX-License-Identifier: MIT
// A line edit's context menu that does not ask the clipboard. QLineEdit::createStandardContextMenu
// asks the clipboard for its text to enable Paste (qtbase src/widgets/widgets/qlineedit.cpp,
// Qt 6.4 and 6.8), so that another program's clipboard that does not answer freezes the window
// for Qt's wait (5 s per request), and it asks nothing only of a read-only field, whose menu has
// no editing entries at all.
#pragma once

#include <QString>

class QLineEdit;
class QMenu;

namespace unmei {

// Qt's standard menu of the editable field, with its texts (translated as Qt's own are), icons,
// shortcuts, names (edit-undo, edit-redo, edit-cut, edit-copy, edit-paste, edit-delete,
// select-all) and the enabled state Qt gives each from the field's state, but for Paste: enabled
// where clipboardText, the clipboard's text as fetched, is not empty, and inserting that text. It
// leaves out Qt's submenu of Unicode control characters, which Qt adds only for right-to-left
// input. The menu is a child of field, for the caller to show and delete.
QMenu* MakeLineEditMenu(QLineEdit& field, const QString& clipboardText);

}  // namespace unmei
