// SPDX-License-Identifier: MIT
// A paste into a field that never freezes the window, whatever the program that holds the
// clipboard answers, and is refused with a word where that program does not hand its text over,
// instead of freezing the window for Qt's waits.
#pragma once

#include <functional>

class QLineEdit;

namespace unmei {

// Takes over each paste into field from another program's selection (the paste keys, the middle
// button's X selection, the context menu): fetches the text itself (FetchSelectionText, only as
// much as the field can take) and inserts it as Qt would. Where the owner does not hand it over
// in time, the paste does not happen, refused() is posted to the event loop, and the field keeps
// its text. The context menu opens once the clipboard's text has come or its time is over, made
// without asking the clipboard again (MakeLineEditMenu), its Paste offering that text or disabled;
// where the text did not come, refused() is posted once the menu closes. A paste of the program's
// own selections, or where nobody owns one, and the menu then, are Qt's.
void GuardPaste(QLineEdit& field, std::function<void()> refused);

}  // namespace unmei
