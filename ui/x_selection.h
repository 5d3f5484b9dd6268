// SPDX-License-Identifier: MIT
// The X selections (the clipboard and the X selection of the middle button) as far as their
// owners may not answer. Qt's xcb platform waits 5 s for each answer of another program's
// selection (qtbase src/plugins/platforms/xcb/qxcbclipboard.cpp, Qt 6.4 and 6.8:
// "const int QXcbClipboard::clipboard_timeout = 5000;", used by waitForClipboardEvent), with the
// window frozen, three times for one paste, and as long again at its end for a clipboard manager.
#pragma once

#include <QClipboard>
#include <chrono>

namespace unmei {

// How long the window waits for another program's answer about a selection: a healthy owner or
// clipboard manager answers within milliseconds (the formats it offers, not its data, which may be
// large, and a report of a few kilobytes), and the window stays frozen no longer than this.
inline constexpr std::chrono::milliseconds kSelectionAnswerBound{500};

// Whether the owner of the selection of mode answers a question for its formats within
// kSelectionAnswerBound. True where there is nothing to wait for: no owner, this program's own
// selection, no X11.
bool SelectionOwnerAnswers(QClipboard::Mode mode);

// Called once the window has closed, while the application still exists. Where the program owns
// the clipboard and a clipboard manager runs, hands the clipboard to it, waiting for it no longer
// than kSelectionAnswerBound; then gives up the program's selections, so that Qt does not ask the
// manager again at its end. Elsewhere than on X11 it does nothing.
void HandOverClipboard();

}  // namespace unmei
