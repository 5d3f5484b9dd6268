// SPDX-License-Identifier: MIT
#include "line_edit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <QValidator>

namespace unmei {

// Qt 6.4.2 and 6.8.2 (not 6.11.2) find the word or the sentence at an offset of a line edit in
// QAccessibleTextInterface::textAtOffset by walking a QTextBoundaryFinder back from the offset to
// a boundary that starts or ends an item, and then on to the next such boundary. Where nothing
// starts at offset 0 (a text that begins with a kanji: 「昭和50年3月21日」, 「平成」, whose
// ideographs start no word), the walk back steps off the text to position -1; where an item ends
// at the end of the text (a date's last digits, every sentence), the walk on starts at the end. In
// both cases QTextBoundaryFinder::toNextBoundary() then returns -1 at every step, which is always
// below the text's length, so the loop never ends and the window hangs for good; a screen reader
// asks for these items whenever the caret moves. Qt's own accessible line edit is not exported and
// cannot be subclassed, so the window's line edits get this one, which answers as Qt's does
// through the line edit's public functions and walks these two queries within the text. Qt 6.11.2
// no longer hangs, but answers nothing for the word of kanji at offset 0 or for the item that ends
// the text (the caret's after typing a date), so the line edits keep this interface there too.

namespace {

// The word or sentence (type) at offset of text, as Qt's text interface finds it, but never past
// either end of the text; at the end of the text, the item that ends it.
QString ItemAt(const QString& text, int offset, QTextBoundaryFinder::BoundaryType type,
               int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    if (offset == -1) {
        offset = static_cast<int>(text.size());
    }
    if (text.isEmpty() || offset < 0 || offset > text.size()) {
        return {};
    }
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    const auto bordersItem = [&finder] {
        return finder.boundaryReasons().testAnyFlags(QTextBoundaryFinder::StartOfItem |
                                                     QTextBoundaryFinder::EndOfItem);
    };
    if (offset == text.size()) {
        finder.toPreviousBoundary();
    }
    while (finder.position() > 0 && !bordersItem()) {
        finder.toPreviousBoundary();
    }
    *startOffset = static_cast<int>(finder.position());
    do {
        finder.toNextBoundary();
    } while (finder.position() < text.size() && !bordersItem());
    *endOffset = static_cast<int>(finder.position());
    return text.mid(*startOffset, *endOffset - *startOffset);
}

// The text as a line edit lays it out: control characters other than the tab, line and paragraph
// separators and the object replacement character are drawn as blanks.
QString LaidOutText(QString text) {
    for (QChar& unit : text) {
        if ((unit.unicode() < 0x20 && unit != u'\t') || unit == QChar::LineSeparator ||
            unit == QChar::ParagraphSeparator || unit == QChar::ObjectReplacementCharacter) {
            unit = u' ';
        }
    }
    return text;
}

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text type) const override {
        QString value;
        if (type == QAccessible::Value) {
            switch (edit()->echoMode()) {
                case QLineEdit::Normal:
                    value = edit()->text();
                    break;
                case QLineEdit::NoEcho:
                    break;
                default:
                    value = QString(edit()->text().size(), u'*');
                    break;
            }
        }
        if (value.isEmpty()) {
            value = QAccessibleWidget::text(type);
        }
        if (value.isEmpty() && type == QAccessible::Description) {
            value = edit()->placeholderText();
        }
        return value;
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        QString accepted = text;
        int position = 0;
        if (edit()->validator() != nullptr &&
            edit()->validator()->validate(accepted, position) != QValidator::Acceptable) {
            return;
        }
        edit()->setText(accepted);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        if (edit()->isReadOnly()) {
            state.readOnly = true;
        }
        if (edit()->echoMode() != QLineEdit::Normal) {
            state.passwordEdit = true;
        }
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }

    // A line edit has no text attributes: one run over the whole text. Qt's own line edit (6.4 and
    // 6.8) answers the empty run [offset, offset), and Orca 43 builds what it says of a field from
    // the attribute runs: it dropped the last character ("1975/03/2") and said nothing of a
    // one-character text (the number "1") as the focus came to the field.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }

    // The box of the character at offset, where Qt's accessible line edit puts it: from the
    // caret position before it in the laid-out line, at the top text margin, as wide as the
    // character and as high as the font, in screen coordinates.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        QTextLayout layout(LaidOutText(edit()->text()), edit()->font());
        QTextOption option = layout.textOption();
        option.setTextDirection(edit()->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QFontMetrics metrics(edit()->font());
        const QRect box(static_cast<int>(line.cursorToX(offset)), edit()->textMargins().top(),
                        metrics.horizontalAdvance(character), metrics.height());
        return box.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0) {
            return;
        }
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(edit()->selectedText().size());
    }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal) {
            return {};
        }
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (!readable(offset, startOffset, endOffset)) {
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (!readable(offset, startOffset, endOffset)) {
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (!readable(offset, startOffset, endOffset)) {
            return {};
        }
        switch (boundaryType) {
            case QAccessible::WordBoundary:
                return ItemAt(edit()->text(), offset, QTextBoundaryFinder::Word, startOffset,
                              endOffset);
            case QAccessible::SentenceBoundary:
                return ItemAt(edit()->text(), offset, QTextBoundaryFinder::Sentence, startOffset,
                              endOffset);
            default:
                return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                              endOffset);
        }
    }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }

    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    void scrollToSubstring(int startIndex, int endIndex) override {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override {
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }

    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(object()); }

    // A hidden text (a password field) has no items; offset -2 stands for the caret.
    bool readable(int& offset, int* startOffset, int* endOffset) const {
        if (edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return false;
        }
        if (offset == -2) {
            offset = cursorPosition();
        }
        return true;
    }
};

QAccessibleInterface* LineEditInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QLineEdit") ||
        object->objectName() == QLatin1String("qt_spinbox_lineedit")) {
        return nullptr;
    }
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit != nullptr ? new LineEditAccessible(edit) : nullptr;
}

}  // namespace

void AnswerEveryTextQuery() {
    QAccessible::installFactory(LineEditInterface);
}

}  // namespace unmei
