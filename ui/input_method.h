// SPDX-License-Identifier: MIT
// How the window's fields meet the desktop's input method (ibus, fcitx): a read-only field takes
// no text from it, and a pre-edit that the user removed can no longer be committed.
#pragma once

class QWidget;

namespace unmei {

// field takes no input-method text in any form (a commit, a pre-edit, a pre-edit committed as the
// focus comes to it) and tells the input method that it takes no input, so that keys typed there
// reach the field itself; selecting and copying stay as they are.
void RefuseInputMethod(QWidget& field);

// When field's pre-edit disappears without being committed (deleted with BackSpace, cancelled with
// Esc), the input method is reset at once, so that a later click or focus change cannot commit
// what the field no longer shows.
void ForgetRemovedPreedit(QWidget& field);

}  // namespace unmei
