// SPDX-License-Identifier: MIT
// A paste into a field that ends at once, and is refused with a word, where the program that
// holds the clipboard does not answer, instead of freezing the window for Qt's waits.
#pragma once

#include <functional>

class QLineEdit;

namespace unmei {

// Before each paste into field (the paste keys, the middle button's X selection, the context
// menu, which asks the clipboard whether there is something to paste), asks whether the owner of
// that selection answers (SelectionOwnerAnswers); where it does not, the paste or the menu does
// not happen, refused() runs, and the field keeps its text.
void RefuseSilentPaste(QLineEdit& field, std::function<void()> refused);

}  // namespace unmei
