// Putting a text on the system clipboard as plain text only, checked afterwards.
#pragma once

#include <QString>
#include <stdexcept>

namespace unmei {

// The clipboard does not hold the text after it was put there.
class ClipboardError : public std::runtime_error {
public:
    ClipboardError();
};

// Empties the clipboard of every format it holds.
void ClearClipboard();

// Puts text on the clipboard as plain text and nothing else. Raises ClipboardError when the
// clipboard's text afterwards is not exactly text.
void PutClipboardText(const QString& text);

}  // namespace unmei
