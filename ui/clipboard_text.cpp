/*
 * Clears the system clipboard or replaces its content with one plain text.
 */
#include "clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace unmei {

ClipboardError::ClipboardError() : std::runtime_error("the clipboard did not take the text") {}

void ClearClipboard() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void PutClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of data.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    // setMimeData returns nothing, so only reading the text back reveals a failure.
    if (clipboard->text(QClipboard::Clipboard) != text) {
        throw ClipboardError();
    }
}

}  // namespace unmei
