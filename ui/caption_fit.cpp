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
#include <utility>

namespace unmei {

namespace {

constexpr qreal kSmallestPointSize = 5.0;
constexpr qreal kStep = 0.5;

// Text for a field's height: what a birth date is written with, kanji, digits and slashes.
constexpr char16_t kFieldSample[] = u"昭和50年3月21日1975/03/21";

// What draw paints on a transparent picture of size, one image pixel a logical pixel: the room
// is judged in logical pixels, so that the window has the same layout at every scale factor and
// grows with it exactly.
QImage Painted(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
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

// The smallest rectangle, in the coordinates of a widget of size, that holds every pixel that draw
// covers by a quarter or more, also beyond the widget's edges; null when it covers none. The
// fainter edges of antialiased glyphs fall on other pixels at other scale factors (Qt 6.4 and
// 6.8 rasterise a glyph at the screen's scale even for a picture at one), and would make the
// layout differ there by a pixel.
QRect Ink(QSize size, const std::function<void(QPainter&)>& draw) {
    constexpr int kVisible = 64;
    const int margin = size.height();
    const QSize canvas = size + QSize(2 * margin, 2 * margin);
    const QImage painted = Painted(canvas, [&](QPainter& painter) {
        painter.translate(margin, margin);
        draw(painter);
    });
    QRect found;
    for (int y = 0; y < painted.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            if (qAlpha(row[x]) >= kVisible) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found.translated(-margin, -margin);
}

// Whether ink, which may be null (nothing drawn), lies inside room.
bool Inside(const QRect& ink, const QRect& room) {
    return ink.isNull() || room.contains(ink);
}

QStyleOptionButton ButtonOption(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.state &= ~QStyle::State_HasFocus;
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
    option.state &= ~QStyle::State_HasFocus;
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
    if (field.alignment() & Qt::AlignTop) {
        top = clip.y() + kVerticalMargin;
    } else if (field.alignment() & Qt::AlignBottom) {
        top = clip.bottom() + 1 - metrics.height() - kVerticalMargin;
    }
    const int baseline = top + metrics.ascent();
    const QString sample = QString::fromUtf16(kFieldSample);
    const QRect ink = Ink(QSize(metrics.horizontalAdvance(sample), size.height()),
                          [&field, &sample, baseline](QPainter& painter) {
                              painter.setFont(field.font());
                              painter.drawText(QPoint(0, baseline), sample);
                          });
    return clip.top() <= ink.top() && ink.bottom() <= clip.bottom();
}

}  // namespace

bool HasRoom(const QLabel& label) {
    const QRect ink = Ink(label.size(), [&label](QPainter& painter) {
        painter.setFont(label.font());
        label.style()->drawItemText(
            &painter, label.contentsRect(), static_cast<int>(label.alignment()) | Qt::TextDontClip,
            label.palette(), label.isEnabled(), label.text(), label.foregroundRole());
    });
    return Inside(ink, label.rect());
}

bool HasRoom(const QPushButton& button) {
    const QStyle* style = button.style();
    const QStyleOptionButton option = ButtonOption(button);
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // Centred in a larger rectangle with the same middle, so that nothing of it is clipped.
    QStyleOptionButton caption = option;
    const int margin = button.height();
    caption.rect = contents.adjusted(-margin, -margin, margin, margin);
    const QRect ink = Ink(button.size(), [&](QPainter& painter) {
        painter.setFont(button.font());
        style->drawControl(QStyle::CE_PushButtonLabel, &caption, &painter, &button);
    });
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
    return ink.isNull() || Difference(drawn(bare).copy(ink), drawn(focused).copy(ink)).isNull();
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
