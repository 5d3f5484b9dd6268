// SPDX-License-Identifier: MIT
#include "caption_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <cstddef>
#include <new>
#include <utility>

namespace unmei {

namespace {

constexpr qreal kSmallestPointSize = 5.0;
constexpr qreal kStep = 0.5;

// Text for a field's height: what a birth date is written with, kanji, digits and slashes.
constexpr char16_t kFieldSample[] = u"昭和50年3月21日1975/03/21";

// Where each row of a picture that Painted returns starts: on a boundary of this many bytes.
constexpr qsizetype kRowAlignment = 64;

// What draw paints on a transparent picture of size, one image pixel a logical pixel, each of its
// rows starting on a boundary of kRowAlignment bytes. Qt's raster engine (seen with Qt 6.4 and 6.8)
// blends a pixel whose colour exceeds its alpha, which is no valid premultiplied pixel, one way in
// its vector loops and another in the scalar ones that lead up to an aligned address, so that its
// result follows where the rows lie. Qt 6.8's windowsvista style hands on such pixels from Wine
// 10's theme (the edge of a line edit's frame with alpha 0 and a grey colour): drawn into pictures
// from the heap, at addresses that differ from call to call, the same frame came out differently.
QImage Painted(QSize size, const std::function<void(QPainter&)>& draw) {
    if (size.isEmpty()) {
        return {};
    }
    const qsizetype bytesPerLine =
        (qsizetype(size.width()) * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    const auto bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    auto* bits = static_cast<uchar*>(::operator new(bytes, std::align_val_t(kRowAlignment)));
    QImage image(
        bits, size.width(), size.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
        [](void* data) { ::operator delete(data, std::align_val_t(kRowAlignment)); }, bits);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return image;
}

// The smallest rectangle that holds every pixel in which a and b differ; null when none does.
QRect Difference(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x]) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// Where the glyphs of text lie when drawn in font with their baseline starting at origin: their
// unhinted outlines, so that the answer is the same at every scale factor (hinted glyphs differ
// there by a pixel, and the layout would change with the scale). The font engine rounds each
// glyph's box outward to whole pixels; the pixel that this may add on each side is given back.
QRectF Ink(const QFont& font, const QString& text, QPointF origin) {
    QFont outlines = font;
    outlines.setHintingPreference(QFont::PreferNoHinting);
    const QRectF box = QFontMetricsF(outlines).tightBoundingRect(text);
    if (box.width() <= 2 || box.height() <= 2) {
        return {};
    }
    return box.adjusted(1, 1, -1, -1).translated(origin);
}

// Whether ink, which may be null (nothing drawn), lies inside the pixels of room.
bool Inside(const QRectF& ink, const QRect& room) {
    return ink.isNull() || QRectF(room).contains(ink);
}

// The baseline of a line of text in font laid out in the rectangle room with alignment, as
// QPainter::drawText lays out one line there; x is where the text starts.
QPointF Origin(const QFont& font, const QString& text, const QRect& room, Qt::Alignment alignment) {
    const QFontMetrics metrics(font);
    qreal x = room.left();
    if (alignment.testFlag(Qt::AlignHCenter)) {
        x += (room.width() - metrics.horizontalAdvance(text)) / 2.0;
    } else if (alignment.testFlag(Qt::AlignRight)) {
        x = room.right() + 1 - metrics.horizontalAdvance(text);
    }
    qreal top = room.top();
    if (alignment.testFlag(Qt::AlignVCenter)) {
        top += (room.height() - metrics.height()) / 2.0;
    } else if (alignment.testFlag(Qt::AlignBottom)) {
        top = room.bottom() + 1 - metrics.height();
    }
    return {x, top + metrics.ascent()};
}

// A control's option as in an active window, without the focus and the mouse over it: the room
// does not change with the state of the moment (windowsvista draws an inactive window's fields
// otherwise). The option names no style object: windowsvista (Qt 6) remembers the last state
// drawn for a style object and, when the next drawing differs, starts a transition and paints
// the frame of the moment in between, so that probing a control in two states would answer by
// the clock and would leave the control itself fading on screen.
void UseSteadyState(QStyleOption& option) {
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Active;
    option.styleObject = nullptr;
}

QStyleOptionButton ButtonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    UseSteadyState(option);
    option.state |= QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    if (button.isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    if (button.autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    if (button.isFlat()) {
        option.features |= QStyleOptionButton::Flat;
    }
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    return option;
}

// A line edit's frame option, as the field would give its style, at size.
QStyleOptionFrame FieldOption(const QLineEdit& field, QSize size) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    UseSteadyState(option);
    option.rect = QRect(QPoint(0, 0), size);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field.isReadOnly()) {
        option.state |= QStyle::State_ReadOnly;
    }
    option.features = QStyleOptionFrame::None;
    return option;
}

// Whether the style draws a frame for the field at size (its middle column is not all one
// colour), and whether the focus changes anything it draws there.
std::pair<bool, bool> FrameAndFocusFrame(const QLineEdit& field, QSize size) {
    const QStyle* style = field.style();
    const QStyleOptionFrame plain = FieldOption(field, size);
    QStyleOptionFrame focused = plain;
    focused.state |= QStyle::State_HasFocus;
    const auto panel = [&](const QStyleOptionFrame& option) {
        return Painted(size, [&](QPainter& painter) {
            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &field);
        });
    };
    const QImage unfocused = panel(plain);
    const int middle = unfocused.width() / 2;
    bool framed = false;
    for (int y = 0; y < unfocused.height() && !framed; ++y) {
        framed = unfocused.pixel(middle, y) != unfocused.pixel(middle, unfocused.height() / 2);
    }
    return {framed, !Difference(unfocused, panel(focused)).isNull()};
}

// Whether the sample text, placed as a line edit places its line, lies inside the rectangle to
// which the field of size clips its text.
bool TextUnclipped(const QLineEdit& field, QSize size) {
    // Qt's line edit keeps this margin above and below its line, and centres the line there.
    constexpr int kVerticalMargin = 1;
    const QStyleOptionFrame option = FieldOption(field, size);
    const QRect clip = field.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                           .marginsRemoved(field.textMargins());
    const QFontMetrics metrics(field.font());
    int top = clip.y() + (clip.height() - metrics.height() + 1) / 2;
    if (field.alignment().testFlag(Qt::AlignTop)) {
        top = clip.y() + kVerticalMargin;
    } else if (field.alignment().testFlag(Qt::AlignBottom)) {
        top = clip.bottom() + 1 - metrics.height() - kVerticalMargin;
    }
    const QString sample = QString::fromUtf16(kFieldSample);
    const QRectF ink = Ink(field.font(), sample, QPointF(clip.left(), top + metrics.ascent()));
    return ink.isNull() || (ink.top() >= clip.top() && ink.bottom() <= clip.bottom() + 1);
}

}  // namespace

bool HasRoom(const QLabel& label) {
    const Qt::Alignment alignment =
        QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    const QRect room = label.contentsRect();
    return Inside(
        Ink(label.font(), label.text(), Origin(label.font(), label.text(), room, alignment)),
        label.rect());
}

bool HasRoom(const QPushButton& button) {
    const QStyle* style = button.style();
    const QStyleOptionButton option = ButtonOption(button);
    // The style draws the caption centred in its contents rectangle.
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QRectF ink = Ink(button.font(), button.text(),
                           Origin(button.font(), button.text(), contents, Qt::AlignCenter));
    if (!Inside(ink, contents)) {
        return false;
    }
    QStyleOptionButton bare = option;
    bare.text.clear();
    bare.icon = QIcon();
    QStyleOptionButton focused = bare;
    focused.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const auto drawn = [&](const QStyleOptionButton& state) {
        return Painted(button.size(), [&](QPainter& painter) {
            style->drawControl(QStyle::CE_PushButton, &state, &painter, &button);
        });
    };
    const QRect pixels = ink.toAlignedRect();
    return ink.isNull() ||
           Difference(drawn(bare).copy(pixels), drawn(focused).copy(pixels)).isNull();
}

bool HasRoom(const QLineEdit& field) {
    const QSize natural(field.width(), qMax(field.height(), field.sizeHint().height()));
    return FrameAndFocusFrame(field, field.size()) == FrameAndFocusFrame(field, natural) &&
           TextUnclipped(field, field.size());
}

QFont FittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits) {
    QFont candidate = font;
    if (candidate.pointSizeF() <= 0) {
        candidate.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    while (!fits(candidate) && candidate.pointSizeF() - kStep >= kSmallestPointSize) {
        candidate.setPointSizeF(candidate.pointSizeF() - kStep);
    }
    return candidate;
}

}  // namespace unmei
