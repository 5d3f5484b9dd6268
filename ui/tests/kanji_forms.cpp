// SPDX-License-Identifier: MIT
#include "kanji_forms.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace unmei::testing {

namespace {

const QString kJapanese = QStringLiteral("Noto Sans CJK JP");
const QString kChinese = QStringLiteral("Noto Sans CJK SC");

QImage Drawn(const QString& text, const QFont& font) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// text as font shapes it, drawn glyph run by glyph run at a fixed place.
QImage DrawnRuns(const QList<QGlyphRun>& runs) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (const QGlyphRun& run : runs) {
        painter.drawGlyphRun(QPointF(4, 4), run);
    }
    return image;
}

QList<QGlyphRun> Shaped(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// text in the forms of font's own face, as a Chinese-speaking user's programs draw a Chinese
// face: each character's glyph from the face's character map. Shaping replaces the glyphs with
// the forms of the language it shapes in (the fonts' locl feature): up to Qt 6.10 that of the
// process's C locale, Japanese under ja_JP.UTF-8, and from Qt 6.11 on that of the default
// locale, which the window sets to Japanese; the character map holds the face's own forms under
// any locale. Null unless the text lies in one run of one glyph per character.
QImage DrawnInOwnForms(const QString& text, const QFont& font) {
    QList<QGlyphRun> runs = Shaped(text, font);
    if (runs.size() != 1) {
        return {};
    }
    const QList<quint32> own = runs[0].rawFont().glyphIndexesForString(text);
    if (own.size() != runs[0].glyphIndexes().size()) {
        return {};
    }
    runs[0].setGlyphIndexes(own);
    return DrawnRuns(runs);
}

}  // namespace

bool HaveJapaneseAndChineseFaces() {
    const QStringList installed = QFontDatabase::families();
    return installed.contains(kJapanese) && installed.contains(kChinese);
}

QString UnlikeJapaneseForms(const QString& kanji, const QFont& font) {
    QFont japanese(kJapanese);
    QFont chinese(kChinese);
    japanese.setPointSizeF(font.pointSizeF());
    chinese.setPointSizeF(font.pointSizeF());
    if (Drawn(kanji, font) != Drawn(kanji, japanese)) {
        return QStringLiteral("%1 is not drawn as %2 draws it").arg(kanji, kJapanese);
    }
    const QImage chineseForms = DrawnInOwnForms(kanji, chinese);
    if (chineseForms.isNull()) {
        return QStringLiteral("%1 lies in more than one glyph run of %2").arg(kanji, kChinese);
    }
    if (DrawnRuns(Shaped(kanji, font)) == chineseForms) {
        return QStringLiteral("%1 is shaped in the Chinese forms of %2").arg(kanji, kChinese);
    }
    return {};
}

}  // namespace unmei::testing
