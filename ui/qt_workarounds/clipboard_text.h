// SPDX-License-Identifier: MIT
// Plain text that the program puts on the X clipboard or in the X selection, offered only in the
// types that carry it whole. For a text, Qt's xcb platform offers the targets text/plain,
// UTF8_STRING, STRING and TEXT, and fills the last two in Latin-1 with "?" for each character
// outside it (Qt 6.4 and 6.8); a Japanese report arrives there as 「????:1975/03/21 ???:1 …」, and
// mutter hands those targets on to Wayland programs as text/plain.
#pragma once

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

class QApplication;

namespace unmei {

// A plain text offered as text/plain;charset=utf-8 and UTF8_STRING, both in UTF-8. It answers
// for text/plain too, as Qt asks that of it for its own text() and for the UTF8_STRING target,
// but does not list it, so that the xcb platform offers neither STRING nor TEXT.
class Utf8Text : public QMimeData {
    Q_OBJECT

public:
    explicit Utf8Text(QString text);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QString text_;
};

// On Qt's xcb platform: from now on each plain text that the application puts on the clipboard
// or in the X selection (its own copies, and Qt's from the line edits and the report) is offered
// as Utf8Text in its stead, before any other program can ask for it. Data of any other kind
// stays as it was. Elsewhere (Wayland, where Qt offers text/plain and text/plain;charset=utf-8,
// both in UTF-8; Windows; macOS) it does nothing.
void KeepCopiedTextWhole(QApplication& app);

}  // namespace unmei
