// SPDX-License-Identifier: MIT
#include "report_view_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QFontMetricsF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextLine>
#include <algorithm>
#include <cmath>
#include <utility>

#include "report_view.h"

namespace unmei {

// Qt 6.4.2 and 6.8.2 place a character of a plain text view, in their accessible text view
// (QAccessibleTextWidget::characterRect), at its line's position within its own paragraph, which
// a plain text view lays out from 0 for every paragraph, and move it up by the vertical scroll
// bar's value, which counts lines, not pixels; a paragraph that has not been drawn yet has no
// lines there and no box at all. So every paragraph's first line was told at the field's top line,
// a scrolled report only a few pixels higher, and a screen reader's flat review read lines twice
// and on the rows of other controls. The character at a point is asked of the plain text layout,
// which never finds one (-1), and a request to scroll a part of the text into view does nothing.
// Qt's accessible text view is not exported and cannot be subclassed, so the report field gets
// this one: it answers every text query as Qt's does (through the view's public functions and
// Qt's own boundary helper), places each character where the view draws it, finds the character
// at a point among the lines drawn there, and scrolls a part of the text into view. Its line
// runs to the start of the next, as AT-SPI's lines do: Qt's ends before the line break, so the
// line at the break is the same line again, and Orca 48 read the first line twice in flat review.
// A read-only field offers no editing (Qt's would let assistive technology change the report).

namespace {

// offset as a position in text of length characters: -2 stands for the caret, -1 for the end;
// -1 when offset lies outside the text.
int PositionIn(int offset, int characters, int caret) {
    if (offset == -2) {
        return caret;
    }
    if (offset == -1) {
        return characters;
    }
    return offset >= 0 && offset <= characters ? offset : -1;
}

// A family name as a text attribute value: quoted, its separators escaped.
QString QuotedFamily(QString family) {
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'}) {
        family.replace(special, QString(u'\\') + special);
    }
    return u'"' + family + u'"';
}

class ReportViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReportViewAccessible(ReportView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return view()->toPlainText();
        }
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) {
            if (!view()->isReadOnly()) {
                view()->setPlainText(text);
            }
            return;
        }
        QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        if (view()->isReadOnly()) {
            state.readOnly = true;
        } else {
            state.editable = true;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The paragraph's text, in one run: the view holds plain text in one font.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        const int position = PositionIn(offset, characterCount(), cursorPosition());
        if (position < 0) {
            return {};
        }
        const QTextBlock block = view()->document()->findBlock(position);
        if (!block.isValid()) {
            return {};
        }
        *startOffset = block.position();
        *endOffset = std::min(block.position() + block.length(), characterCount());
        const QFont font = view()->document()->defaultFont();
        QString attributes = QStringLiteral("font-family:") + QuotedFamily(font.family()) + u';';
        if (font.pointSize() > 0) {
            attributes += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
        }
        attributes += font.weight() > QFont::Normal ? QStringLiteral("font-weight:bold;")
                                                    : QStringLiteral("font-weight:normal;");
        switch (font.style()) {
            case QFont::StyleItalic:
                attributes += QStringLiteral("font-style:italic;");
                break;
            case QFont::StyleOblique:
                attributes += QStringLiteral("font-style:oblique;");
                break;
            case QFont::StyleNormal:
                attributes += QStringLiteral("font-style:normal;");
                break;
        }
        return attributes;
    }

    int cursorPosition() const override { return view()->textCursor().position(); }

    void setCursorPosition(int position) override {
        if (position < 0 || position > characterCount()) {
            return;
        }
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(position);
        view()->setTextCursor(cursor);
    }

    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = view()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) {
            return;
        }
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        const int characters = characterCount();
        if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > characters ||
            endOffset > characters) {
            return;
        }
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }

    // The text between two offsets, each paragraph's end as a line feed.
    QString text(int startOffset, int endOffset) const override {
        const int characters = characterCount();
        if (startOffset < 0 || endOffset > characters || startOffset > endOffset) {
            return {};
        }
        QTextCursor cursor(view()->document());
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

    int characterCount() const override { return view()->document()->characterCount() - 1; }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        *startOffset = *endOffset = -1;
        const int position = PositionIn(offset, characterCount(), cursorPosition());
        if (position < 0) {
            return {};
        }
        return item(itemAt(position, boundaryType), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        const int position = PositionIn(offset, characterCount(), cursorPosition());
        if (position < 0) {
            return {};
        }
        const std::pair<int, int> at = itemAt(position, boundaryType);
        if (at.first <= 0) {
            return {};
        }
        return item(itemAt(at.first - 1, boundaryType), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
        const int characters = characterCount();
        const int position = PositionIn(offset, characters, cursorPosition());
        if (position < 0) {
            return {};
        }
        // The first item that starts after position: an item may end where it starts (an empty
        // line), or where the next one starts.
        for (int next = std::max(itemAt(position, boundaryType).second, position + 1);
             next <= characters; ++next) {
            const std::pair<int, int> after = itemAt(next, boundaryType);
            if (after.first > position) {
                return item(after, startOffset, endOffset);
            }
        }
        return {};
    }

    // The box of the character at offset where the view draws it, in screen coordinates: from
    // its caret position to the next one on its line, as high as its line; a paragraph's end is
    // a blank's width after its last line.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) {
            return {};
        }
        const QTextBlock block = view()->document()->findBlock(offset);
        const QTextLayout* layout = laidOut(block);
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid()) {
            return {};
        }
        return boxInViewport(block, line, inBlock, view()->layoutOrigin(block))
            .translated(view()->viewport()->mapToGlobal(QPoint()));
    }

    // The character whose box holds point, among the lines drawn in the view; -1 where none is.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(inViewport)) {
            return -1;
        }
        const QTextBlock block = view()->cursorForPosition(inViewport).block();
        if (!block.isValid()) {
            return -1;
        }
        const QTextLayout* layout = laidOut(block);
        const QPointF origin = view()->layoutOrigin(block);
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const int end =
                line.textStart() + line.textLength() + (index + 1 == layout->lineCount() ? 1 : 0);
            for (int inBlock = line.textStart(); inBlock < std::min(end, block.length());
                 ++inBlock) {
                if (boxInViewport(block, line, inBlock, origin).contains(inViewport)) {
                    return block.position() + inBlock;
                }
            }
        }
        return -1;
    }

    // Scrolls the view as little as it takes to show the lines from startIndex to endIndex, or
    // as many of them from the first on as the view can show.
    void scrollToSubstring(int startIndex, int endIndex) override {
        const int characters = characterCount();
        if (startIndex < 0 || endIndex < startIndex || startIndex >= characters) {
            return;
        }
        const int last = std::clamp(endIndex - 1, startIndex, characters - 1);
        const QRect area = view()->viewport()->rect();
        const auto box = [this](int offset) {
            return characterRect(offset).translated(-view()->viewport()->mapToGlobal(QPoint()));
        };
        QScrollBar* bar = view()->verticalScrollBar();
        const int first = visualLine(startIndex);
        if (box(startIndex).top() < area.top()) {
            bar->setValue(first);
            return;
        }
        while (box(last).bottom() > area.bottom() && bar->value() < first &&
               bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 1);
        }
    }

private:
    ReportView* view() const { return static_cast<ReportView*>(object()); }

    // The box of the character at inBlock of block, on line, in the viewport's coordinates;
    // origin is where the view draws the block.
    QRect boxInViewport(const QTextBlock& block, const QTextLine& line, int inBlock,
                        QPointF origin) const {
        const qreal from = line.cursorToX(inBlock);
        qreal to = 0;
        if (inBlock < block.length() - 1) {
            const int next = std::min(block.layout()->nextCursorPosition(inBlock),
                                      line.textStart() + line.textLength());
            to = line.cursorToX(next);
        } else {
            to = from + QFontMetricsF(view()->document()->defaultFont()).horizontalAdvance(u' ');
        }
        const QPoint topLeft(static_cast<int>(std::lround(origin.x() + std::min(from, to))),
                             static_cast<int>(std::lround(origin.y() + line.y())));
        const QPoint bottomRight(
            static_cast<int>(std::lround(origin.x() + std::max(from, to))) - 1,
            static_cast<int>(std::lround(origin.y() + line.y() + line.height())) - 1);
        return {topLeft, bottomRight};
    }

    // block's layout, laid out by the document's layout if the view has not drawn it yet.
    QTextLayout* laidOut(const QTextBlock& block) const {
        view()->document()->documentLayout()->blockBoundingRect(block);
        return block.layout();
    }

    // The number of the visual line, counted from the report's first, that holds position.
    int visualLine(int position) const {
        const QTextBlock block = view()->document()->findBlock(position);
        const QTextLine line = laidOut(block)->lineForTextPosition(position - block.position());
        return block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    }

    // The visual line that holds position, from its start to the next line's, so that it ends
    // with its paragraph's line break where it is the paragraph's last.
    std::pair<int, int> lineAt(int position) const {
        const QTextBlock block = view()->document()->findBlock(position);
        const QTextLayout* layout = laidOut(block);
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (!line.isValid()) {
            return {position, position};
        }
        const int start = block.position() + line.textStart();
        if (line.lineNumber() + 1 < layout->lineCount()) {
            return {start, start + line.textLength()};
        }
        return {start, std::min(block.position() + block.length(), characterCount())};
    }

    // The item of type boundary that holds position: a line as the view shows it, any other
    // item as Qt's accessible text view finds it.
    std::pair<int, int> itemAt(int position, QAccessible::TextBoundaryType boundary) const {
        if (boundary == QAccessible::LineBoundary) {
            return lineAt(position);
        }
        QTextCursor cursor(view()->document());
        cursor.setPosition(position);
        const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundary);
        return {start, end};
    }

    QString item(std::pair<int, int> range, int* startOffset, int* endOffset) const {
        *startOffset = range.first;
        *endOffset = range.second;
        return text(range.first, range.second);
    }
};

QAccessibleInterface* ReportViewInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("unmei::ReportView")) {
        return nullptr;
    }
    auto* view = qobject_cast<ReportView*>(object);
    return view != nullptr ? new ReportViewAccessible(view) : nullptr;
}

}  // namespace

void TellWhereReportTextIsDrawn() {
    QAccessible::installFactory(ReportViewInterface);
}

}  // namespace unmei
