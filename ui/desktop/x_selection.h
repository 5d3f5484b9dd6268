// SPDX-License-Identifier: MIT
// The X selections (the clipboard and the X selection of the middle button) as far as their
// owners may not answer. Qt's xcb platform waits 5 s for each answer of another program's
// selection (qtbase src/plugins/platforms/xcb/qxcbclipboard.cpp, Qt 6.4 and 6.8:
// "const int QXcbClipboard::clipboard_timeout = 5000;", used by waitForClipboardEvent), with the
// window frozen, three times for one paste, and as long again at its end for a clipboard manager.
// Here the program asks on Qt's own connection to the X server, and the answers come through
// Qt's event loop, so the window never waits on another program.
#pragma once

#include <QClipboard>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace unmei {

// How long another program may take to hand over a selection, all its answers together: a
// healthy owner or clipboard manager answers within milliseconds (the text a field can take, or a
// report of a few kilobytes).
inline constexpr std::chrono::milliseconds kSelectionAnswerBound{500};

// Whether the text of the selection of mode has to come from another program: on X11, where
// another program owns it. Not where the program owns it itself or nobody does: Qt has that text
// at once.
bool SelectionHeldElsewhere(QClipboard::Mode mode);

// Asks the owner of the selection of mode for its text (UTF-8), of which only the first maxBytes
// bytes are kept, and returns at once. done runs once, from the event loop while context lives:
// with the text (empty where the owner has none), or with std::nullopt where the owner did not
// hand it over within kSelectionAnswerBound. Elsewhere than on X11, at once with an empty text.
void FetchSelectionText(QClipboard::Mode mode, qsizetype maxBytes, QObject& context,
                        std::function<void(std::optional<QString>)> done);

// Called once the window has closed, while the application still exists. Where the program owns
// the clipboard and a clipboard manager runs, hands the clipboard to it, waiting for it no longer
// than kSelectionAnswerBound; then gives up the program's selections, so that Qt does not ask the
// manager again at its end. Elsewhere than on X11 it does nothing.
void HandOverClipboard();

}  // namespace unmei
