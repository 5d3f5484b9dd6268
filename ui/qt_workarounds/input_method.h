// SPDX-License-Identifier: MIT
// How the window's fields meet the desktop's input method (ibus, fcitx): a read-only field takes
// no text from it, a pre-edit that the user removed can no longer be committed, and one that the
// field shows when the focus leaves it or a click ends it stays in the field as text.
#pragma once

#include <QtGlobal>

class QWidget;

namespace unmei {

// field takes no input-method text in any form (a commit, a pre-edit, a pre-edit committed as the
// focus comes to it) and tells the input method that it takes no input, so that keys typed there
// reach the field itself; selecting and copying stay as they are. Needed on Qt 6.4, 6.8 and 6.11
// alike: a read-only QLineEdit or QPlainTextEdit still inserts the text of an input-method event.
void RefuseInputMethod(QWidget& field);

// When field's pre-edit disappears without being committed (deleted with BackSpace, cancelled with
// Esc), the input method is reset at once, so that a later click or focus change cannot commit
// what the field no longer shows.
void ForgetRemovedPreedit(QWidget& field);

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// When the focus leaves field (a click elsewhere, Tab, another window) or a click in it ends its
// pre-edit, the pre-edit it showed becomes its text, whether the input method commits or drops it.
// Qt 6.4's input method always commits the pre-edit there itself.
void KeepShownPreedit(QWidget& field);
#endif

}  // namespace unmei
