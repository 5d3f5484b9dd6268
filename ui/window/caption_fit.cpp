// SPDX-License-Identifier: MIT
#include "caption_fit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace unmei {

namespace {

constexpr qreal kSmallestPointSize = 5.0;
constexpr qreal kStep = 0.5;

// Qt's line edit keeps this margin at each side of its line, and draws its cursor this wide.
constexpr int kLineEditSideMargin = 2;
constexpr int kCursorWidth = 1;

// The rows between a field's frame and the ink of its text.
constexpr int kClearRows = 1;

// The rows that a font engine's ink may reach beyond the extents that the font's metrics give, in
// whole logical pixels, at each end: at a fractional scale factor a glyph's edge takes a device
// row more, and Windows' engine draws large glyphs up to a row taller for every 32 rows of the
// line (seen at 48 points).
constexpr int kSpareRows = 1;
constexpr int kLineRowsPerSpareRow = 32;

// The spare rows for a caption in font at each end of its ink.
int SpareRows(const QFontMetrics& metrics) {
    return kSpareRows + metrics.height() / kLineRowsPerSpareRow;
}

// The spare rows more at each end of a control's text where Windows' font engine draws it at a
// scale factor other than 1: there it places glyphs at fractions of a device pixel and draws
// them up to a logical row away from where the font's metrics, rounded to logical pixels, say
// (seen at 150 % and 200 %; Qt's engines on Linux round a line to whole device rows).
int ScaledSpareRows(const QWidget& control) {
#ifdef Q_OS_WIN
    // The screen's, which a control takes before its window exists.
    const QScreen* screen = control.screen();
    return screen != nullptr && screen->devicePixelRatio() != 1.0 ? kSpareRows : 0;
#else
    Q_UNUSED(control);
    return 0;
#endif
}

// The largest integer not above numerator / 2.
int HalfDown(int numerator) {
    return numerator >= 0 ? numerator / 2 : -((1 - numerator) / 2);
}

// Where a line of text of a font lies, in pixels from its baseline: its ink's first row and
// column (negative above and left of the baseline's start), its ink's height and width, the
// line's advance and its height, the larger of the font's and the one its layout takes for text.
struct Line {
    int inkTop;
    int inkLeft;
    int inkHeight;
    int inkWidth;
    int advance;
    int height;
};

Line LineOf(const QFontMetrics& metrics, const QString& text) {
    const QRect ink = metrics.tightBoundingRect(text);
    return {ink.top(),
            ink.left(),
            ink.height(),
            ink.width(),
            metrics.horizontalAdvance(text),
            std::max(metrics.height(), metrics.boundingRect(text).height())};
}

// The insets of inner within outer: left, top, right, bottom.
QMargins Insets(const QRect& outer, const QRect& inner) {
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The size of an area, along one axis, that a line of text of size line centred in it (its
// offset rounded as the painter rounds a glyph's place) needs so that its ink, which starts at
// inkStart from the line's start and is inkSize long, lies inside the area less lead at its start
// and trail at its end.
int CentredSpan(int line, int inkStart, int inkSize, int lead, int trail) {
    // The offset of the line is the largest integer not above (span - line + 1) / 2.
    const int fromStart = 2 * (lead - inkStart) + line - 1;
    const int fromEnd = 2 * (inkStart + inkSize + trail) - line;
    return std::max({fromStart, fromEnd, 0});
}

// A control's option as in an active window, without the focus and the mouse over it.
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

// The field's contents rectangle, inside which it draws its text, at size.
QRect FieldContents(const QLineEdit& field, QSize size) {
    const QStyleOptionFrame option = FieldOption(field, size);
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
}

// What the field's style gives the field's text: the insets of its contents rectangle at the
// field's natural height, with the style's text margins, and the width of its frame.
struct FieldRoom {
    QMargins insets;
    int frame;
    int naturalHeight;
};

FieldRoom RoomOf(const QLineEdit& field) {
    const QSize natural(std::max(field.width(), field.sizeHint().width()),
                        field.sizeHint().height());
    const QStyleOptionFrame option = FieldOption(field, natural);
    return {Insets(option.rect, FieldContents(field, natural)) + field.textMargins(),
            option.lineWidth, natural.height()};
}

// The rows kept clear above and below the text: those of the style, and a row beyond its frame
// (with the spare rows of a scale factor).
std::pair<int, int> ClearAboveAndBelow(const QLineEdit& field, const FieldRoom& room) {
    const int clear = room.frame + kClearRows + ScaledSpareRows(field);
    return {std::max(room.insets.top(), clear), std::max(room.insets.bottom(), clear)};
}

}  // namespace

QSize NeededRoom(const QLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    const Line line = LineOf(metrics, label.text());
    const int spare = SpareRows(metrics) + ScaledSpareRows(label);
    return {std::max(0, line.inkLeft + line.inkWidth), line.inkHeight + 2 * spare};
}

QSize NeededRoom(const QPushButton& button) {
    const QStyle* style = button.style();
    const QStyleOptionButton option = ButtonOption(button);
    const QMargins contents =
        Insets(option.rect, style->subElementRect(QStyle::SE_PushButtonContents, &option, &button));
    QMargins room = contents;
    // Qt's common push button draws its focus rectangle, a line a pixel wide, this far inside.
    const int focusInset = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button) + 1;
    const QMargins focus = Insets(
        option.rect, style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, &button));
    if (focus == QMargins(focusInset, focusInset, focusInset, focusInset)) {
        const QMargins inside = focus + QMargins(1, 1, 1, 1);
        room = {std::max(room.left(), inside.left()), std::max(room.top(), inside.top()),
                std::max(room.right(), inside.right()), std::max(room.bottom(), inside.bottom())};
    }
    const QFontMetrics metrics = button.fontMetrics();
    const Line line = LineOf(metrics, button.text());
    // Across, the painter places glyphs at fractions of a pixel: their ink may reach a column
    // further on either side.
    const int across = CentredSpan(line.advance, line.inkLeft - 1, line.inkWidth + 2,
                                   room.left() - contents.left(), room.right() - contents.right());
    const int spare = ScaledSpareRows(button);
    const int down =
        CentredSpan(metrics.height(), metrics.ascent() + line.inkTop, line.inkHeight,
                    room.top() - contents.top() + spare, room.bottom() - contents.bottom() + spare);
    return {across + contents.left() + contents.right(), down + contents.top() + contents.bottom()};
}

QSize NeededRoom(const QLineEdit& field, const QStringList& samples) {
    const FieldRoom room = RoomOf(field);
    const auto [above, below] = ClearAboveAndBelow(field, room);
    const QFontMetrics metrics = field.fontMetrics();
    std::vector<Line> lines;
    int across = 0;
    for (const QString& sample : samples) {
        lines.push_back(LineOf(metrics, sample));
        across = std::max(
            across, std::max(lines.back().advance, lines.back().inkLeft + lines.back().inkWidth));
    }
    // Each sample's line is centred on its own height; the ink of all must fit between the rows
    // kept clear, wherever the text margins put them together.
    int down = 0;
    for (const Line& upper : lines) {
        for (const Line& lower : lines) {
            const int apart = HalfDown(upper.height - lower.height + 1);
            down = std::max(down, lower.inkTop + lower.inkHeight - upper.inkTop + apart);
        }
    }
    int height = above + below + down;
    // Some styles (Breeze, Adwaita) draw a field's frame only where it is at least as high as a
    // line and the frame above and below, and then give it no contents insets at smaller heights.
    const int framed = metrics.height() + 2 * room.frame;
    if (room.frame > 0 && framed <= room.naturalHeight) {
        const QSize lower(field.width(), framed - 1);
        if (Insets(QRect(QPoint(0, 0), lower), FieldContents(field, lower)).top() <
            Insets(QRect(0, 0, field.width(), room.naturalHeight),
                   FieldContents(field, QSize(field.width(), room.naturalHeight)))
                .top()) {
            height = std::max(height, framed);
        }
    }
    return {
        room.insets.left() + room.insets.right() + 2 * kLineEditSideMargin + kCursorWidth + across,
        height};
}

void PlaceCaption(QLabel& label, int visibleRows) {
    const QFontMetrics metrics = label.fontMetrics();
    const Line line = LineOf(metrics, label.text());
    const int inkTop = metrics.ascent() + line.inkTop;
    // The top of the line: at the label's top unless its ink would then reach the covered rows.
    const int spare = SpareRows(metrics) + ScaledSpareRows(label);
    const int top =
        std::max(spare - inkTop, std::min(0, visibleRows - spare - inkTop - line.inkHeight));
    if (top >= 0) {
        label.setMargin(0);
        label.setContentsMargins(0, top, 0, 0);
    } else {
        // Qt keeps a widget's contents margins at or above 0, but not a label's own margin: that
        // takes the caption up, and the contents margins take it back at the other sides.
        label.setMargin(top);
        label.setContentsMargins(-top, 0, -top, -top);
    }
}

void PlaceText(QLineEdit& field, const QStringList& samples) {
    const FieldRoom room = RoomOf(field);
    const auto [above, below] = ClearAboveAndBelow(field, room);
    const QFontMetrics metrics = field.fontMetrics();
    const int height = field.height();
    // The field clips its text to the span between its text margins and centres its line there:
    // the span is the tallest line and, at both ends alike, as much as any ink reaches beyond a
    // line, so that it clips none; where it starts (relative to the field) is chosen.
    int tallest = metrics.height();
    std::vector<Line> lines;
    for (const QString& sample : samples) {
        lines.push_back(LineOf(metrics, sample));
        tallest = std::max(tallest, lines.back().height);
    }
    int beyond = kSpareRows;
    for (const Line& line : lines) {
        const int inkTop = metrics.ascent() + line.inkTop;
        beyond =
            std::max({beyond, kSpareRows - inkTop, inkTop + line.inkHeight + kSpareRows - tallest});
    }
    const int span = tallest + 2 * beyond;
    int lowest = -height - span;
    int highest = height + span;
    for (const Line& line : lines) {
        const int ink = HalfDown(span - line.height + 1) + metrics.ascent() + line.inkTop;
        lowest = std::max(lowest, above - ink);
        highest = std::min(highest, height - below - ink - line.inkHeight);
    }
    const int top = lowest <= highest ? lowest + HalfDown(highest - lowest) : lowest;
    const QRect contents = FieldContents(field, field.size());
    const QMargins sides = field.textMargins();
    field.setTextMargins(sides.left(), top - contents.top(), sides.right(),
                         contents.bottom() + 1 - (top + span));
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
