// SPDX-License-Identifier: MIT
#include "report_view.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <optional>

namespace unmei {

namespace {

// The units with which a text document marks the start and the end of a frame; in a plain text
// they end a block, as a line break does.
constexpr QChar kBeginningOfFrame(0xFDD0);
constexpr QChar kEndOfFrame(0xFDD1);

// Length of the line break at index in text that the document turned into a block boundary:
// CR LF, or one of the single units that also end a block; 0 when there is none.
qsizetype BreakLength(const QString& text, qsizetype index) {
    if (index >= text.size()) {
        return 0;
    }
    const QChar unit = text.at(index);
    if (unit == u'\r') {
        return index + 1 < text.size() && text.at(index + 1) == u'\n' ? 2 : 1;
    }
    const bool ends = unit == u'\n' || unit == QChar::ParagraphSeparator ||
                      unit == kBeginningOfFrame || unit == kEndOfFrame;
    return ends ? 1 : 0;
}

// The index in text of a position in the document that shows it; none when the document does
// not hold text block by block.
std::optional<qsizetype> IndexInText(const QTextDocument& document, const QString& text,
                                     int position) {
    qsizetype start = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        if (QStringView(text).sliced(start).left(line.size()) != line) {
            return std::nullopt;
        }
        if (position <= block.position() + line.size()) {
            return start + (position - block.position());
        }
        start += line.size();
        const qsizetype breakLength = BreakLength(text, start);
        if (breakLength == 0) {
            return std::nullopt;
        }
        start += breakLength;
    }
    return std::nullopt;
}

// True when text holds a run longer than this without a place to break a line. Qt's wrapping at
// word boundaries measures such a run to its end for every visual line it fills, which takes
// a fifth of a second for the report of a 32,767-digit birth date; wrapping anywhere does not.
bool HasLongUnbreakableRun(const QString& text) {
    constexpr qsizetype kLongestRun = 1000;
    if (text.size() <= kLongestRun) {
        return false;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype next = breaks.toNextBoundary(); next >= 0; next = breaks.toNextBoundary()) {
        if (next - previous > kLongestRun) {
            return true;
        }
        previous = next;
    }
    return false;
}

}  // namespace

ReportView::ReportView(QWidget* parent) : QPlainTextEdit(parent), exactText_(QString()) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { exactText_.reset(); });
}

void ReportView::setReport(const QString& text) {
    setWordWrapMode(HasLongUnbreakableRun(text) ? QTextOption::WrapAnywhere
                                                : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
    exactText_ = text;
}

QString ReportView::report() const {
    return exactText_ ? *exactText_ : toPlainText();
}

QString ReportView::selectedReport() const {
    const QTextCursor cursor = textCursor();
    if (exactText_) {
        const auto from = IndexInText(*document(), *exactText_, cursor.selectionStart());
        const auto to = IndexInText(*document(), *exactText_, cursor.selectionEnd());
        if (from && to) {
            return exactText_->sliced(*from, *to - *from);
        }
    }
    return cursor.selection().toPlainText();
}

// The view draws its first visible block at the content offset and each block below it a block's
// height further down; a block above it lies as far up.
QPointF ReportView::layoutOrigin(const QTextBlock& block) const {
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock top = firstVisibleBlock();
    QPointF origin = contentOffset();
    if (block.blockNumber() >= top.blockNumber()) {
        for (QTextBlock above = top; above.isValid() && above != block; above = above.next()) {
            origin.ry() += layout->blockBoundingRect(above).height();
        }
    } else {
        for (QTextBlock below = block; below.isValid() && below != top; below = below.next()) {
            origin.ry() -= layout->blockBoundingRect(below).height();
        }
    }
    return origin + block.layout()->position();
}

QMimeData* ReportView::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    mime->setText(selectedReport());
    return mime;
}

}  // namespace unmei
