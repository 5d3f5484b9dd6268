/*
 * Implements a one-line text field whose cost of display does not grow with the length of its
 * text: layout_ holds at most kShownUnits code units of text_, starting at first_. Keys, mouse,
 * menu and input method lead to replace(), which records an undoable Edit, or to moveTo() and its
 * like, which shift cursor_ and anchor_. Changes of text or cursor end in changed(), which picks
 * first_ anew and lays the shown part out. A pre-edit stays outside text_ and is inserted at the
 * cursor in the layout alone, so positions in text_ and indexes in layout_ differ and must go
 * through shownIndexOf() and positionAt().
 */
#include "long_line_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextCharFormat>
#include <QTimerEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace unmei {

namespace {

// Most code units laid out at once: far more than the field can show.
constexpr qsizetype kShownUnits = 1024;
// Text looked at on either side of a position to find the next character or word boundary, and
// offered to an input method as the text around the cursor.
constexpr qsizetype kContextUnits = 1024;
constexpr qsizetype kSurroundingUnits = 500;
// The room QLineEdit leaves between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// Size hints, painting and textArea() all fill the option here, so that the style gives them the
// same frame.
void InitFrame(const QWidget& widget, QStyleOptionFrame& option) {
    option.initFrom(&widget);
    option.rect = widget.contentsRect();
    option.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
}

// Line breaks and other control characters are shown as blanks, as QLineEdit shows them.
void BlankOutInvisibles(QString& text) {
    // Each unit is replaced by exactly one blank, so indexes in the layout still match those in
    // the text. The tab is blanked too.
    for (QChar& unit : text) {
        if (unit.unicode() < 0x20 || unit == QChar::LineSeparator ||
            unit == QChar::ParagraphSeparator || unit == QChar::ObjectReplacementCharacter) {
            unit = u' ';
        }
    }
}

void LayOutOneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    // Keeps the shaped text after endLayout(), so that repeated questions such as cursorToX() need
    // not shape it again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// Replaces length units of text at from with the other text; sharing it when it replaces all.
void Splice(QString& text, qsizetype from, qsizetype length, const QString& with) {
    if (from == 0 && length == text.size()) {
        text = with;
    } else {
        text.replace(from, length, with);
    }
}

// The key is written into the label after a tab, which a menu shows in its shortcut column. It is
// text and no shortcut of the action, so the key itself still reaches runKey().
QString ShortcutHint(QKeySequence::StandardKey key) {
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
        return {};
    }
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

// The accessibility interfaces count in int while text_ counts in qsizetype; a position beyond
// 2147483647 is reported as that number instead of wrapping to a negative one.
int Offset(qsizetype position) {
    return static_cast<int>(std::min<qsizetype>(position, std::numeric_limits<int>::max()));
}

// What assistive technology sees of the field: an editable text with its cursor and selection.
class AccessibleLongLineEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLongLineEdit(LongLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText), edit_(edit) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? edit_->text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // Without a selection both offsets stay 0.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && edit_->hasSelectedText()) {
            *start = Offset(edit_->selectionStart());
            *end = Offset(edit_->selectionEnd());
        }
    }
    int selectionCount() const override { return edit_->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Moving the cursor to where it already is goes through moveTo() without marking, which brings
    // the anchor to the cursor and so ends the selection.
    void removeSelection(int /*index*/) override {
        edit_->setCursorPosition(edit_->cursorPosition());
    }
    // There is one selection at most, so the index is not looked at. The anchor goes to start and
    // the cursor to end; LongLineEdit::setSelection() keeps both within the text.
    void setSelection(int /*index*/, int start, int end) override {
        edit_->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Offset(edit_->cursorPosition()); }
    void setCursorPosition(int position) override { edit_->setCursorPosition(position); }
    // Offsets from outside are brought into the text, end after start: in a text of 10 units, 5
    // and 3 become 5 and 5 and give an empty string.
    QString text(int start, int end) const override {
        const QString all = edit_->text();
        const qsizetype from = std::clamp<qsizetype>(start, 0, all.size());
        return all.mid(from, std::clamp<qsizetype>(end, from, all.size()) - from);
    }
    int characterCount() const override { return Offset(edit_->text().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    // The shown part follows the cursor, so scrolling means moving the cursor; a selection ends
    // with it.
    void scrollToSubstring(int start, int /*end*/) override { edit_->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    LongLineEdit* edit_;
};

// Qt offers objects to this factory together with a class name. Null leaves the object to the
// other factories, so other widgets keep their own interfaces.
QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    auto* edit = qobject_cast<LongLineEdit*>(object);
    return edit != nullptr && className == QLatin1String(LongLineEdit::staticMetaObject.className())
               ? new AccessibleLongLineEdit(edit)
               : nullptr;
}

}  // namespace

LongLineEdit::LongLineEdit(QWidget* parent) : QWidget(parent) {
    // A function's static is initialised once, so the factory is installed with the first field
    // and not again with later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    Q_UNUSED(accessible)
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the widget no input-method events, and inputMethodEvent()
    // would not run.
    setAttribute(Qt::WA_InputMethodEnabled);
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Starts afresh with text: the cursor goes to its end and the history is emptied, so undo cannot
// reach back past this call. That happens for an equal text too, but textChanged is then not
// emitted.
void LongLineEdit::setText(const QString& text) {
    // The pre-edit belongs to the old text and is dropped, not committed. It is cleared here as
    // well, so that the result does not depend on the input method answering the reset with an
    // event.
    if (!preedit_.isEmpty()) {
        QGuiApplication::inputMethod()->reset();
        preedit_.clear();
        preeditFormats_.clear();
    }
    const bool differs = text != text_;
    text_ = text;
    cursor_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    separate();
    // Showing starts from the beginning of the text; changed() moves on from there if the cursor
    // at the end does not fit.
    first_ = 0;
    changed();
    if (differs) {
        emit textChanged(text_);
    }
}

void LongLineEdit::setCursorPosition(qsizetype position) {
    moveTo(std::clamp<qsizetype>(position, 0, text_.size()), false);
}

QString LongLineEdit::selectedText() const {
    return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

// A negative length puts the cursor before the anchor. Both ends are clamped separately: with 10
// units, start 8 and length 5 give anchor 8 and cursor 10, while length -3 gives cursor 5.
void LongLineEdit::setSelection(qsizetype start, qsizetype length) {
    separate();
    anchor_ = std::clamp<qsizetype>(start, 0, text_.size());
    cursor_ = std::clamp<qsizetype>(start + length, 0, text_.size());
    changed();
}

void LongLineEdit::selectAll() {
    separate();
    anchor_ = 0;
    cursor_ = text_.size();
    changed();
}

// Takes back one step, which may be several edits: the loop goes backwards until it has undone the
// edit that starts the step. Edits from done_ on are the undone ones, kept for redo().
void LongLineEdit::undo() {
    // A pre-edit is committed first and so becomes an edit of its own; the positions in the
    // history refer to text_ without a pre-edit.
    commitPreedit();
    while (done_ > 0) {
        Edit& edit = history_[--done_];
        // While an edit is done, its inserted text exists in text_ alone and the history knows
        // just its length. It must be saved here, before Splice() takes it out, or redo() would
        // have nothing to put back.
        edit.insertedWhileUndone = text_.mid(edit.at, edit.insertedLength);
        Splice(text_, edit.at, edit.insertedLength, edit.removed);
        cursor_ = edit.cursorBefore;
        anchor_ = edit.anchorBefore;
        if (edit.startsStep) {
            break;
        }
    }
    separate();
    changed();
    emit textChanged(text_);
}

// Applies the undone edits in their first order, each one on the text that it was made on.
void LongLineEdit::redo() {
    commitPreedit();
    while (done_ < history_.size()) {
        Edit& edit = history_[done_++];
        Splice(text_, edit.at, edit.removed.size(), edit.insertedWhileUndone);
        // The text is in text_ again, so the history need not hold a second copy.
        edit.insertedWhileUndone.clear();
        cursor_ = anchor_ = edit.at + edit.insertedLength;
        // The end of a step is seen from the edit after it. With edits A (starts a step), B and C
        // (starts a step), redo from the beginning applies A and B and stops before C; undo from
        // the end takes back C alone.
        if (done_ < history_.size() && history_[done_].startsStep) {
            break;
        }
    }
    separate();
    changed();
    emit textChanged(text_);
}

void LongLineEdit::cut() {
    if (hasSelectedText()) {
        // Copying comes first, since the removal ends the selection.
        copy();
        // The separation before and after makes the cut an undo step of its own, apart from typing
        // on either side.
        separate();
        removeSelection();
        separate();
    }
}

void LongLineEdit::copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Clipboard);
    }
}

void LongLineEdit::paste() {
    pasteFrom(QClipboard::Clipboard);
}

void LongLineEdit::pasteFrom(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // With an empty clipboard a selection is still replaced, by nothing; without a selection there
    // is nothing to do.
    if (!pasted.isEmpty() || hasSelectedText()) {
        separate();
        replace(selectionStart(), selectionEnd() - selectionStart(), pasted);
        separate();
    }
}

QSize LongLineEdit::sizeHint() const {
    // Polishing may still change the font, for instance through a style sheet, so it has to
    // precede the measuring.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    // Room for 17 letters x, plus the margins on both sides.
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitFrame(*this, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LongLineEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 2 * kVerticalMargin;
    // At the least, one character of the font's greatest width stays visible.
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    InitFrame(*this, option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// The input method is shown a piece of the text around the cursor, at most kSurroundingUnits to
// each side, and positions are counted from the start of that piece. With the cursor at 2000 in a
// long text the piece runs from 1500 to 2500 and the cursor is reported at 500.
QVariant LongLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    qsizetype from = std::max<qsizetype>(0, cursor_ - kSurroundingUnits);
    // If the cut would fall between the halves of a surrogate pair, the piece grows by one unit so
    // that the pair stays whole; the same is done at its other end.
    if (from > 0 && text_.at(from).isLowSurrogate()) {
        --from;
    }
    qsizetype to = std::min(text_.size(), cursor_ + kSurroundingUnits);
    if (to < text_.size() && text_.at(to).isLowSurrogate()) {
        ++to;
    }
    // A position outside the piece is reported at its nearer end: an anchor at 0 becomes 0 and one
    // far behind the cursor becomes the length of the piece.
    const auto relative = [from, to](qsizetype position) {
        return static_cast<int>(std::clamp(position, from, to) - from);
    };
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled();
        case Qt::ImReadOnly:
            return false;
        case Qt::ImCursorRectangle:
        case Qt::ImAnchorRectangle:
            return cursorRect();
        case Qt::ImFont:
            return font();
        case Qt::ImCursorPosition:
            return relative(cursor_);
        case Qt::ImAnchorPosition:
            return relative(anchor_);
        // Unlike the positions above, this one counts from the start of the whole text.
        case Qt::ImAbsolutePosition:
            return static_cast<qlonglong>(cursor_);
        case Qt::ImSurroundingText:
            return text_.sliced(from, to - from);
        case Qt::ImTextBeforeCursor:
            return text_.sliced(from, cursor_ - from);
        case Qt::ImTextAfterCursor:
            return text_.sliced(cursor_, to - cursor_);
        case Qt::ImCurrentSelection: {
            const qsizetype start = std::clamp(selectionStart(), from, to);
            return text_.sliced(start, std::clamp(selectionEnd(), from, to) - start);
        }
        case Qt::ImMaximumTextLength:
            // An invalid value stands for no limit.
            return {};
        case Qt::ImHints:
            return static_cast<int>(inputMethodHints());
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
// triggering a shortcut of the window. The key is just tested here; it acts when keyPressEvent()
// receives it.
bool LongLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (runKey(key, false)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LongLineEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame option;
    InitFrame(*this, option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The layout can be wider than the field; the clip keeps its text off the frame.
    painter.setClipRect(contents);
    ensureLayout();
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // The selection may reach far beyond what is laid out, so it is cut to the shown part
        // before its ends become layout indexes. With first_ at 5000 in a text of 10000 units that
        // is all selected, the cut runs from 5000 to 6024.
        const qsizetype shownEnd = first_ + std::min(kShownUnits, text_.size() - first_);
        const int from = shownIndexOf(std::clamp(selectionStart(), first_, shownEnd));
        const int to = shownIndexOf(std::clamp(selectionEnd(), first_, shownEnd));
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    painter.setPen(palette().text().color());
    const QPointF origin = textOrigin();
    layout_.draw(&painter, origin, selections, contents);
    if (cursorOn_ && hasFocus() && !preeditHidesCursor_) {
        layout_.drawCursor(&painter, origin, shownCursor(),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

// Decides whether the field handles a key, and carries it out when run is true. One function does
// both so that event() and keyPressEvent() cannot disagree about which keys are the field's.
// Standard sequences are tried first, then Backspace, then printable text.
bool LongLineEdit::runKey(QKeyEvent* event, bool run) {
    using Run = void (*)(LongLineEdit&);
    struct KeyAction {
        QKeySequence::StandardKey key;
        Run run;
    };
    // Built once for all fields: the lambdas capture nothing and receive the field as an argument.
    // The first entry that matches the key wins.
    static const std::array kActions = {
        KeyAction{QKeySequence::Undo, [](LongLineEdit& e) { e.undo(); }},
        KeyAction{QKeySequence::Redo, [](LongLineEdit& e) { e.redo(); }},
        KeyAction{QKeySequence::SelectAll,
                  [](LongLineEdit& e) {
                      e.selectAll();
                      // selectAll() leaves the mouse selection clipboard alone, so the key and the
                      // triple click copy to it themselves.
                      e.copyToSelection();
                  }},
        KeyAction{QKeySequence::Copy, [](LongLineEdit& e) { e.copy(); }},
        KeyAction{QKeySequence::Cut, [](LongLineEdit& e) { e.cut(); }},
        KeyAction{QKeySequence::Paste, [](LongLineEdit& e) { e.paste(); }},
        KeyAction{QKeySequence::MoveToStartOfLine, [](LongLineEdit& e) { e.moveTo(0, false); }},
        KeyAction{QKeySequence::MoveToStartOfBlock, [](LongLineEdit& e) { e.moveTo(0, false); }},
        KeyAction{QKeySequence::MoveToEndOfLine,
                  [](LongLineEdit& e) { e.moveTo(e.text_.size(), false); }},
        KeyAction{QKeySequence::MoveToEndOfBlock,
                  [](LongLineEdit& e) { e.moveTo(e.text_.size(), false); }},
        KeyAction{QKeySequence::SelectStartOfLine, [](LongLineEdit& e) { e.moveTo(0, true); }},
        KeyAction{QKeySequence::SelectStartOfBlock, [](LongLineEdit& e) { e.moveTo(0, true); }},
        KeyAction{QKeySequence::SelectEndOfLine,
                  [](LongLineEdit& e) { e.moveTo(e.text_.size(), true); }},
        KeyAction{QKeySequence::SelectEndOfBlock,
                  [](LongLineEdit& e) { e.moveTo(e.text_.size(), true); }},
        KeyAction{QKeySequence::MoveToNextChar,
                  [](LongLineEdit& e) {
                      // With a selection, the plain move goes to its end instead of one character
                      // on from the cursor; the move to the left goes to its start in the same
                      // way.
                      e.moveTo(e.hasSelectedText()
                                   ? e.selectionEnd()
                                   : e.nextPosition(e.cursor_, QTextLayout::SkipCharacters),
                               false);
                  }},
        KeyAction{QKeySequence::MoveToPreviousChar,
                  [](LongLineEdit& e) {
                      e.moveTo(e.hasSelectedText()
                                   ? e.selectionStart()
                                   : e.previousPosition(e.cursor_, QTextLayout::SkipCharacters),
                               false);
                  }},
        KeyAction{QKeySequence::SelectNextChar,
                  [](LongLineEdit& e) {
                      e.moveTo(e.nextPosition(e.cursor_, QTextLayout::SkipCharacters), true);
                  }},
        KeyAction{QKeySequence::SelectPreviousChar,
                  [](LongLineEdit& e) {
                      e.moveTo(e.previousPosition(e.cursor_, QTextLayout::SkipCharacters), true);
                  }},
        KeyAction{QKeySequence::MoveToNextWord,
                  [](LongLineEdit& e) {
                      e.moveTo(e.nextPosition(e.cursor_, QTextLayout::SkipWords), false);
                  }},
        KeyAction{QKeySequence::MoveToPreviousWord,
                  [](LongLineEdit& e) {
                      e.moveTo(e.previousPosition(e.cursor_, QTextLayout::SkipWords), false);
                  }},
        KeyAction{QKeySequence::SelectNextWord,
                  [](LongLineEdit& e) {
                      e.moveTo(e.nextPosition(e.cursor_, QTextLayout::SkipWords), true);
                  }},
        KeyAction{QKeySequence::SelectPreviousWord,
                  [](LongLineEdit& e) {
                      e.moveTo(e.previousPosition(e.cursor_, QTextLayout::SkipWords), true);
                  }},
        KeyAction{QKeySequence::Delete,
                  [](LongLineEdit& e) {
                      // When there is a selection, deleteTo() removes that and does not look at
                      // the position.
                      e.deleteTo(e.nextPosition(e.cursor_, QTextLayout::SkipCharacters));
                  }},
        KeyAction{
            QKeySequence::DeleteEndOfWord,
            [](LongLineEdit& e) { e.deleteTo(e.nextPosition(e.cursor_, QTextLayout::SkipWords)); }},
        KeyAction{QKeySequence::DeleteStartOfWord,
                  [](LongLineEdit& e) {
                      e.deleteTo(e.previousPosition(e.cursor_, QTextLayout::SkipWords));
                  }},
        KeyAction{QKeySequence::DeleteEndOfLine,
                  [](LongLineEdit& e) {
                      // Makes everything from the cursor to the end the selection, in place of an
                      // earlier one, so that the removed text also goes to the clipboard. At the
                      // end of the text the selection is empty and cut() does nothing.
                      e.anchor_ = e.text_.size();
                      e.cut();
                  }},
    };
    for (const KeyAction& action : kActions) {
        if (event->matches(action.key)) {
            if (run) {
                action.run(*this);
            }
            return true;
        }
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift and the keypad flag make no difference to Backspace. With other modifiers it is
    // handled only if a standard sequence above matched.
    if (event->key() == Qt::Key_Backspace &&
        (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
        if (run) {
            backspace();
        }
        return true;
    }
    const QString typed = event->text();
    // Keys such as Escape or Return carry no printable text and are refused here, as are
    // combinations with Ctrl or Meta. Alt is let through.
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) == Qt::NoModifier) {
        if (run) {
            // Marked as typed, so that replace() can join characters typed one after the other
            // into one edit.
            replace(selectionStart(), selectionEnd() - selectionStart(), typed, true);
        }
        return true;
    }
    return false;
}

void LongLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!runKey(event, true)) {
        // An ignored key goes on to the parent widget, which may have a use for it.
        event->ignore();
    }
}

// Works in a fixed order: the selection goes first, then the committed text enters text_, then the
// new pre-edit and its attributes are taken over. The replacement and the Selection attribute
// count on that order, as both refer to the text left by the step before.
void LongLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    // An event that just repeats the present pre-edit, say with other attributes, is no input and
    // must not delete the selection.
    const bool gettingInput = !event->commitString().isEmpty() ||
                              event->preeditString() != preedit_ || event->replacementLength() > 0;
    if (gettingInput && hasSelectedText()) {
        separate();
        removeSelection();
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        // The start of the replacement counts from the cursor: with the cursor at 10, start -3 and
        // length 3, the units from 7 up to 10 are replaced. Values that reach outside the text are
        // cut to it.
        const qsizetype from =
            std::clamp<qsizetype>(cursor_ + event->replacementStart(), 0, text_.size());
        const qsizetype length =
            std::clamp<qsizetype>(event->replacementLength(), 0, text_.size() - from);
        separate();
        replace(from, length, event->commitString());
        separate();
    }
    preedit_ = event->preeditString();
    // Unless a Cursor attribute says otherwise, the cursor stands behind the pre-edit and is
    // visible.
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditHidesCursor_ = false;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        switch (attribute.type) {
            case QInputMethodEvent::Cursor:
                preeditCursor_ = std::clamp(attribute.start, 0, static_cast<int>(preedit_.size()));
                // In a Cursor attribute the length is a flag: 0 hides the cursor.
                preeditHidesCursor_ = attribute.length == 0;
                break;
            case QInputMethodEvent::TextFormat: {
                const QTextCharFormat format =
                    qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                if (format.isValid()) {
                    // The ranges count from the start of the pre-edit; layOut() shifts them to
                    // where it stands in the line.
                    preeditFormats_.append({attribute.start, attribute.length, format});
                }
                break;
            }
            case QInputMethodEvent::Selection:
                // This moves the real cursor within text_, after the commit above, and not the one
                // inside the pre-edit.
                cursor_ =
                    std::clamp<qsizetype>(attribute.start + attribute.length, 0, text_.size());
                anchor_ = attribute.length != 0
                              ? std::clamp<qsizetype>(attribute.start, 0, text_.size())
                              : cursor_;
                break;
            default:
                break;
        }
    }
    changed();
    event->accept();
}

void LongLineEdit::mousePressEvent(QMouseEvent* event) {
    // A press on the pre-edit must not move the cursor, as that would commit it; the release
    // passes the click to the input method.
    if (preeditIndexAt(event->position()) >= 0) {
        return;
    }
    // The selection has to survive a right click, since the context menu acts on it.
    if (event->button() == Qt::RightButton) {
        return;
    }
    // Qt has no event for a triple click: it is a press soon after a double click and close to it,
    // while the timer started there still runs.
    if (event->button() == Qt::LeftButton && tripleClickTimer_.isActive() &&
        (event->position().toPoint() - tripleClickPoint_).manhattanLength() <
            QApplication::startDragDistance()) {
        selectAll();
        copyToSelection();
        return;
    }
    // The position is read while the layout still contains the pre-edit that the user clicked
    // beside.
    qsizetype position = positionAt(event->position());
    if (!preedit_.isEmpty()) {
        const qsizetype cursorBefore = cursor_;
        const qsizetype sizeBefore = text_.size();
        commitPreedit();
        // The commit inserts text at the old cursor, so places behind it move along. With the
        // cursor at 5, a click at position 8 and 3 units committed, the cursor has to go to 11.
        if (position > cursorBefore) {
            position += text_.size() - sizeBefore;
        }
    }
    // Set before moveTo(), which leaves copying the selection to the release while this is true.
    selectingWithMouse_ = event->button() == Qt::LeftButton;
    moveTo(std::clamp<qsizetype>(position, 0, text_.size()),
           (event->modifiers() & Qt::ShiftModifier) != 0);
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (selectingWithMouse_ && (event->buttons() & Qt::LeftButton) != 0) {
        // Left of the shown text positionAt() gives the character before first_, so dragging there
        // scrolls back by one character with each move.
        moveTo(positionAt(event->position()), true);
    }
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    const int inPreedit = preeditIndexAt(event->position());
    if (inPreedit >= 0) {
        // The input method learns which unit of its pre-edit was clicked and may move its own
        // cursor there.
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inPreedit);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        copyToSelection();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() &&
               rect().contains(event->position().toPoint())) {
        // The press of the middle button has already moved the cursor to the point, so the text
        // goes in there. A release outside the field pastes nothing.
        pasteFrom(QClipboard::Selection);
    }
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || preeditIndexAt(event->position()) >= 0) {
        return;
    }
    // Comes before positionAt(), which then reads a layout without the pre-edit and gives a
    // position in the text as it now is.
    commitPreedit();
    selectWordAt(positionAt(event->position()));
    copyToSelection();
    tripleClickPoint_ = event->position().toPoint();
    // Opens the time span in which mousePressEvent() takes the next press nearby as the third
    // click.
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu cannot be deleted here; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Builds the menu for the present state: what is enabled is worked out once, here, so each opening
// needs a new menu. The menu is a child of the field.
QMenu* LongLineEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [this, menu](const char* name, const char* text, const QString& hint,
                                  bool enabled, const auto& run) {
        // The labels are looked up under QLineEdit, so that Qt's own translations supply them. The
        // English text is the key of that lookup: changing a letter or an ampersand loses the
        // translation.
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", text) + hint);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, run);
    };
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    add("edit-undo", "&Undo", ShortcutHint(QKeySequence::Undo), isUndoAvailable(),
        [this] { undo(); });
    add("edit-redo", "&Redo", ShortcutHint(QKeySequence::Redo), isRedoAvailable(),
        [this] { redo(); });
    menu->addSeparator();
    add("edit-cut", "Cu&t", ShortcutHint(QKeySequence::Cut), hasSelectedText(), [this] { cut(); });
    add("edit-copy", "&Copy", ShortcutHint(QKeySequence::Copy), hasSelectedText(),
        [this] { copy(); });
    add("edit-paste", "&Paste", ShortcutHint(QKeySequence::Paste),
        clipboard != nullptr && clipboard->hasText(), [this] { paste(); });
    add("edit-delete", "Delete", QString(), hasSelectedText(), [this] {
        separate();
        removeSelection();
        separate();
    });
    menu->addSeparator();
    // Offered when there is text and not all of it is selected yet.
    add("select-all", "Select All", ShortcutHint(QKeySequence::SelectAll),
        !text_.isEmpty() && selectionEnd() - selectionStart() != text_.size(),
        [this] { selectAll(); });
    return menu;
}

void LongLineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects everything, ready to be typed over, unless a selection was kept
    // from before. A mouse click sets the cursor itself.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText()) {
        selectAll();
    }
    restartBlinking();
    update();
    QWidget::focusInEvent(event);
}

void LongLineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The selection stays when another window becomes active or a popup opens: the field's own
    // context menu is one, and its Cut and Copy need the selection.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        anchor_ = cursor_;
    }
    blinkTimer_.stop();
    cursorOn_ = false;
    update();
    QWidget::focusOutEvent(event);
}

void LongLineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        cursorOn_ = !cursorOn_;
        update(cursorRect());
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        // A basic timer repeats until stopped; stopping it at its first tick ends the wait for a
        // third click.
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void LongLineEdit::resizeEvent(QResizeEvent* event) {
    // The width decides which part of the text keeps the cursor in view, so first_ must be found
    // anew.
    changed();
    QWidget::resizeEvent(event);
}

void LongLineEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        changed();
    }
    QWidget::changeEvent(event);
}

// Does the work of typing, pasting, deleting and committing: replaces length units at from,
// records it for undo, and leaves the cursor behind the new text. The range must lie within text_.
// Replacing nothing with nothing returns early and leaves no trace in the history.
void LongLineEdit::replace(qsizetype from, qsizetype length, const QString& with, bool typed) {
    if (length == 0 && with.isEmpty()) {
        return;
    }
    Edit* last = done_ > 0 ? &history_[done_ - 1] : nullptr;
    // Typing joins the previous edit if that was typed too, nothing was undone or separated since,
    // nothing is removed, and the text starts where that edit ended. After "a" typed at 10, "b"
    // arrives at 11 = 10 + 1, so the edit grows to length 2 and one undo removes both.
    if (typed && !separateNext_ && done_ == history_.size() && last != nullptr && last->typed &&
        length == 0 && last->at + last->insertedLength == from) {
        last->insertedLength += with.size();
    } else {
        // A new edit after an undo drops the undone edits: their positions no longer fit the text,
        // and redo would damage it.
        history_.resize(done_);
        // Recorded before text_ and the cursor change, since it saves the text to be removed and
        // the cursor and anchor to return to.
        history_.push_back({from, text_.mid(from, length), with.size(), QString(), cursor_, anchor_,
                            separateNext_, typed});
        ++done_;
    }
    separateNext_ = false;
    if (QAccessible::isActive() && length > 0) {
        // Has to precede Splice(), because it quotes the text that is about to go.
        QAccessibleTextRemoveEvent removed(this, Offset(from), text_.mid(from, length));
        QAccessible::updateAccessibility(&removed);
    }
    Splice(text_, from, length, with);
    cursor_ = anchor_ = from + with.size();
    if (QAccessible::isActive() && !with.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, Offset(from), with);
        QAccessible::updateAccessibility(&inserted);
    }
    changed();
    // Emitted last, so that a slot which reads or changes the field finds text, cursor and layout
    // in agreement.
    emit textChanged(text_);
}

void LongLineEdit::removeSelection() {
    replace(selectionStart(), selectionEnd() - selectionStart(), QString());
}

void LongLineEdit::deleteTo(qsizetype position) {
    if (hasSelectedText()) {
        removeSelection();
    } else {
        // The position may lie on either side of the cursor: from 8 to 5 removes 3 units at 5. At
        // an end of the text both are equal, and replace() does nothing.
        replace(std::min(cursor_, position), std::abs(position - cursor_), QString());
    }
}

void LongLineEdit::backspace() {
    if (hasSelectedText()) {
        removeSelection();
    } else if (cursor_ > 0) {
        // Removes one code point, both halves of a surrogate pair together. Delete, in contrast,
        // takes a whole character: after か with a separate voicing mark, Backspace removes the
        // mark alone.
        const bool pair = cursor_ >= 2 && text_.at(cursor_ - 1).isLowSurrogate() &&
                          text_.at(cursor_ - 2).isHighSurrogate();
        const qsizetype units = pair ? 2 : 1;
        replace(cursor_ - units, units, QString());
    }
}

// Puts the cursor at position, with mark extending the selection from the anchor. The position is
// not checked here, so callers pass one within the text.
void LongLineEdit::moveTo(qsizetype position, bool mark) {
    // The pre-edit stands at the cursor and has to be settled there before the cursor leaves.
    commitPreedit();
    separate();
    cursor_ = position;
    if (!mark) {
        anchor_ = position;
    }
    changed();
    // During a drag the selection changes with every move; mouseReleaseEvent() copies it once at
    // the end.
    if (mark && !selectingWithMouse_) {
        copyToSelection();
    }
}

void LongLineEdit::copyToSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection the clipboard keeps what it has, so that a plain cursor move does not
    // empty it.
    if (hasSelectedText() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void LongLineEdit::selectWordAt(qsizetype position) {
    // Starts one unit further on, since a search back from the first letter of a word would find
    // the word before. In "foo bar", position 4 is the b: back from 5 gives 4, back from 4 would
    // give 0.
    const qsizetype start =
        previousPosition(std::min(position + 1, text_.size()), QTextLayout::SkipWords);
    qsizetype end = nextPosition(start, QTextLayout::SkipWords);
    // The jump to the next word also passes the blanks between. For position 1 in "foo bar" it
    // ends at 4, and the loop takes the blank off, leaving "foo".
    while (end > position && end > start && text_.at(end - 1).isSpace()) {
        --end;
    }
    separate();
    anchor_ = start;
    cursor_ = end;
    changed();
}

// Ends the pre-edit: afterwards preedit_ is empty, whatever the input method did. Callers must
// expect that text_ and cursor_ may have changed.
void LongLineEdit::commitPreedit() {
    if (preedit_.isEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    // Normally the commit arrives through inputMethodEvent() and clears the pre-edit. If none came
    // during the call, the pre-edit is dropped.
    if (!preedit_.isEmpty()) {
        preedit_.clear();
        preeditFormats_.clear();
        preeditCursor_ = 0;
        preeditHidesCursor_ = false;
        changed();
    }
}

// Looks for the boundary in a piece of at most kContextUnits on each side, so a step costs the
// same in a text of any length. From 5000 the piece starts at 3976, and the search runs from index
// 1024 in it.
qsizetype LongLineEdit::nextPosition(qsizetype position, QTextLayout::CursorMode mode) const {
    const qsizetype from = std::max<qsizetype>(0, position - kContextUnits);
    const qsizetype to = std::min(text_.size(), position + kContextUnits);
    const QTextLayout probe(text_.sliced(from, to - from));
    return from + probe.nextCursorPosition(static_cast<int>(position - from), mode);
}

qsizetype LongLineEdit::previousPosition(qsizetype position, QTextLayout::CursorMode mode) const {
    const qsizetype from = std::max<qsizetype>(0, position - kContextUnits);
    const qsizetype to = std::min(text_.size(), position + kContextUnits);
    const QTextLayout probe(text_.sliced(from, to - from));
    return from + probe.previousCursorPosition(static_cast<int>(position - from), mode);
}

QRectF LongLineEdit::textArea() const {
    QStyleOptionFrame option;
    InitFrame(*this, option);
    return QRectF(style()->subElementRect(QStyle::SE_LineEditContents, &option, this))
        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

QPointF LongLineEdit::textOrigin() const {
    ensureLayout();
    const QRectF area = textArea();
    const QFontMetricsF metrics(font());
    // Centres the font's height, rounded down to a whole pixel: a height of 20 and a font of 17
    // give floor(4 / 2) = 2.
    const qreal top = area.top() + std::floor((area.height() - metrics.height() + 1) / 2);
    // Characters from a fallback font can make the line's ascent larger than the font's. Moving
    // the line up by the difference keeps the baseline where it was, so the text does not jump
    // while typing.
    return {area.left(), top - (layout_.lineAt(0).ascent() - metrics.ascent())};
}

qreal LongLineEdit::shownWidth() const {
    // Leaves room for the cursor when it stands behind the last visible character.
    return textArea().width() - style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
}

// Brings the display in line with text_, cursor_ and the size of the field, scrolling no more than
// needed. It must follow each change of these, since painting and hit tests rely on first_ and
// layout_ as left here.
void LongLineEdit::changed() {
    // The cursor may not lie before the first shown unit; this also keeps first_ within a text
    // that became shorter.
    first_ = std::min(first_, cursor_);
    layOut(first_);
    const qreal width = shownWidth();
    const auto cursorBeyond = [this, width] {
        // The cursor can be out of sight in two ways: behind the units laid out, or within them
        // but past the right edge.
        const int shown = shownCursor();
        return shown < 0 || layout_.lineAt(0).cursorToX(shown) > width;
    };
    if (cursorBeyond()) {
        layOut(startShowingUpTo(cursor_));
    } else if (first_ > 0 && first_ + kShownUnits >= text_.size() &&
               layout_.lineAt(0).naturalTextWidth() < width) {
        // The end of the text is shown and leaves a gap on the right, as after a deletion. The
        // text is pulled right to fill it, but not so far that the cursor falls off the left.
        layOut(std::min(cursor_, startShowingUpTo(text_.size())));
        // The pull ignores a pre-edit in the middle of the text, which can push the cursor past
        // the edge again.
        if (cursorBeyond()) {
            layOut(startShowingUpTo(cursor_));
        }
    }
    update();
    updateMicroFocus();
    restartBlinking();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, Offset(cursor_));
        QAccessible::updateAccessibility(&moved);
    }
}

void LongLineEdit::ensureLayout() const {
    if (!laidOut_) {
        layOut(first_);
    }
}

// Rebuilds layout_ from first, which must lie between 0 and the size of the text. shownUnits_
// counts units of text_, without the pre-edit.
void LongLineEdit::layOut(qsizetype first) const {
    first_ = first;
    laidOut_ = true;
    shownUnits_ = std::min(kShownUnits, text_.size() - first);
    QString shown = text_.sliced(first, shownUnits_);
    QList<QTextLayout::FormatRange> formats;
    if (!preedit_.isEmpty() && cursor_ >= first && cursor_ <= first + shownUnits_) {
        const int at = static_cast<int>(cursor_ - first);
        shown.insert(at, preedit_);
        for (QTextLayout::FormatRange range : preeditFormats_) {
            // With first at 100 and the cursor at 105, a format that starts at 0 in the pre-edit
            // starts at 5 in the line.
            range.start += at;
            formats.append(range);
        }
    }
    BlankOutInvisibles(shown);
    layout_.setText(shown);
    layout_.setFont(font());
    layout_.setFormats(formats);
    LayOutOneLine(layout_);
}

// Finds the first unit to show so that end still fits at the right edge, with as much text before
// it as there is room for. It measures at most kShownUnits back from end, which bounds the work.
qsizetype LongLineEdit::startShowingUpTo(qsizetype end) const {
    const qsizetype from = std::max<qsizetype>(0, end - kShownUnits);
    QString part = text_.sliced(from, end - from);
    int target = static_cast<int>(part.size());
    // When end is the cursor, the part of the pre-edit before its own cursor needs room too.
    if (end == cursor_ && !preedit_.isEmpty()) {
        part += preedit_;
        target += preeditCursor_;
    }
    BlankOutInvisibles(part);
    QTextLayout probe(part, font());
    LayOutOneLine(probe);
    const QTextLine line = probe.lineAt(0);
    const qreal left = line.cursorToX(target) - shownWidth();
    int start = line.xToCursor(left, QTextLine::CursorBetweenCharacters);
    // The nearest boundary may lie too far left. With the target at 730 and a width of 200, left
    // is 530: a start at 525 would need 205 pixels, so the next boundary is taken.
    if (line.cursorToX(start) < left) {
        start = probe.nextCursorPosition(start);
    }
    // The start may not fall inside the pre-edit that was appended, which has no position in
    // text_.
    return from + std::min<qsizetype>(start, end - from);
}

// Turns a position in text_ into an index in layout_, or -1 outside the shown part. With first_
// 100, the cursor at 105 and a pre-edit of 3 units, 105 becomes 5 and 106 becomes 9.
int LongLineEdit::shownIndexOf(qsizetype position) const {
    if (position < first_ || position > first_ + shownUnits_) {
        return -1;
    }
    qsizetype index = position - first_;
    if (!preedit_.isEmpty() && position > cursor_) {
        index += preedit_.size();
    }
    return static_cast<int>(index);
}

int LongLineEdit::shownCursor() const {
    const int index = shownIndexOf(cursor_);
    return index < 0 || preedit_.isEmpty() ? index : index + preeditCursor_;
}

qsizetype LongLineEdit::positionAt(QPointF point) const {
    ensureLayout();
    const qreal x = point.x() - textOrigin().x();
    if (x < 0 && first_ > 0) {
        return previousPosition(first_, QTextLayout::SkipCharacters);
    }
    qsizetype index = layout_.lineAt(0).xToCursor(x);
    const qsizetype preeditAt = cursor_ - first_;
    if (!preedit_.isEmpty() && index > preeditAt) {
        // The reverse of shownIndexOf(). With first_ 100, the cursor at 105 and 3 units of
        // pre-edit, index 6 lies within the pre-edit and gives the cursor, 105, while index 9
        // gives 106.
        index = std::max(preeditAt, index - preedit_.size());
    }
    return first_ + index;
}

// Gives the index within the pre-edit under the point, both of its ends included, or -1. Just the
// horizontal place counts.
int LongLineEdit::preeditIndexAt(QPointF point) const {
    if (preedit_.isEmpty()) {
        return -1;
    }
    ensureLayout();
    const int index = layout_.lineAt(0).xToCursor(point.x() - textOrigin().x());
    const int at = shownIndexOf(cursor_);
    return at >= 0 && index >= at && index <= at + preedit_.size() ? index - at : -1;
}

QRect LongLineEdit::cursorRect() const {
    ensureLayout();
    const QTextLine line = layout_.lineAt(0);
    const QPointF origin = textOrigin();
    const int shown = shownCursor();
    // A cursor out of sight gets a rectangle at the edge nearer to it, so the input method still
    // has a place to open its window.
    const qreal x = shown >= 0         ? origin.x() + line.cursorToX(shown)
                    : cursor_ < first_ ? -1.0
                                       : static_cast<qreal>(width());
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    // One pixel more on either side, so that repainting this rectangle covers the whole cursor.
    return QRectF(x - 1, origin.y(), cursorWidth + 2, line.height()).toAlignedRect();
}

// The cursor shows at once after each change and blinks from there, so it stays visible while
// typing.
void LongLineEdit::restartBlinking() {
    cursorOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one period on and one off: 1000 ms toggles every 500. Below 2 the half
    // would be 0, so the cursor stays on without blinking.
    if (hasFocus() && flashTime >= 2) {
        blinkTimer_.start(flashTime / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

}  // namespace unmei
