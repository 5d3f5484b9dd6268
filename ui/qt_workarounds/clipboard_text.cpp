// SPDX-License-Identifier: MIT
#include "clipboard_text.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <utility>

namespace unmei {

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QStringList kWholeTextTypes = {QStringLiteral("text/plain;charset=utf-8"),
                                     QStringLiteral("UTF8_STRING")};

// Puts the text of what the application holds in mode as Utf8Text in its place, if it is plain
// text alone. Asks only while the application owns mode: another owner's formats would cost an X
// round trip to it.
void MakeWhole(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool owned =
        mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    if (!owned) {
        return;
    }
    const QMimeData* data = clipboard->mimeData(mode);
    if (data == nullptr || qobject_cast<const Utf8Text*>(data) != nullptr ||
        data->formats() != QStringList{kPlainText}) {
        return;
    }
    clipboard->setMimeData(new Utf8Text(data->text()), mode);
}

}  // namespace

Utf8Text::Utf8Text(QString text) : text_(std::move(text)) {}

QStringList Utf8Text::formats() const {
    return kWholeTextTypes;
}

bool Utf8Text::hasFormat(const QString& mimeType) const {
    return mimeType == kPlainText || kWholeTextTypes.contains(mimeType);
}

QVariant Utf8Text::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    return hasFormat(mimeType) ? QVariant(text_) : QVariant();
}

void KeepCopiedTextWhole(QApplication& app) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &app, MakeWhole);
}

}  // namespace unmei
