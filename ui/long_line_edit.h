// A single-line text field that stays quick with a text of any length. It holds the whole text
// and hands it over unchanged, and behaves like QLineEdit towards the user (editing and selection
// keys, the mouse, the clipboard and the X selection, undo, the context menu, input-method pre-edit
// and commit), but it lays out and draws only the part of the text that it shows, so that neither
// a key, a click nor the blinking cursor costs more with a long text than with a short one.
#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

class QMenu;

namespace unmei {

class LongLineEdit : public QWidget {
    Q_OBJECT

public:
    explicit LongLineEdit(QWidget* parent = nullptr);

    QString text() const { return text_; }
    // Replaces the whole text, puts the cursor at its end and forgets the undo history.
    void setText(const QString& text);

    qsizetype cursorPosition() const { return cursor_; }
    void setCursorPosition(qsizetype position);
    bool hasSelectedText() const { return anchor_ != cursor_; }
    QString selectedText() const;
    qsizetype selectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype selectionEnd() const { return std::max(anchor_, cursor_); }
    void setSelection(qsizetype start, qsizetype length);
    // The pre-edit text that an input method shows at the cursor, empty when there is none.
    QString preeditText() const { return preedit_; }

    bool isUndoAvailable() const { return done_ > 0; }
    bool isRedoAvailable() const { return done_ < history_.size(); }

    // The context menu: undo, redo, cut, copy, paste, delete, select all, in Qt's own words.
    QMenu* createStandardContextMenu();

    void clear() { setText(QString()); }
    void selectAll();
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One change of the text; the edits from one with startsStep up to the next are undone and
    // redone together. While an edit is done, the text itself holds what it inserted, so that a
    // pasted text is not kept twice.
    struct Edit {
        qsizetype at;
        QString removed;
        qsizetype insertedLength;
        QString insertedWhileUndone;
        qsizetype cursorBefore;
        qsizetype anchorBefore;
        bool startsStep;
        bool typed;
    };

    bool runKey(QKeyEvent* event, bool run);
    void replace(qsizetype from, qsizetype length, const QString& with, bool typed = false);
    void pasteFrom(QClipboard::Mode mode);
    void removeSelection();
    void deleteTo(qsizetype position);
    void backspace();
    void moveTo(qsizetype position, bool mark);
    void separate() { separateNext_ = true; }
    void copyToSelection() const;
    void selectWordAt(qsizetype position);
    void commitPreedit();

    qsizetype nextPosition(qsizetype position, QTextLayout::CursorMode mode) const;
    qsizetype previousPosition(qsizetype position, QTextLayout::CursorMode mode) const;

    // The shown part: up to kShownUnits of the text from first_ on, with the pre-edit at the
    // cursor, laid out in layout_. changed() scrolls it so that the cursor is in view.
    QRectF textArea() const;
    QPointF textOrigin() const;
    qreal shownWidth() const;
    void changed();
    void ensureLayout() const;
    void layOut(qsizetype first) const;
    qsizetype startShowingUpTo(qsizetype end) const;
    int shownIndexOf(qsizetype position) const;
    int shownCursor() const;
    qsizetype positionAt(QPointF point) const;
    int preeditIndexAt(QPointF point) const;
    QRect cursorRect() const;
    void restartBlinking();

    QString text_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditHidesCursor_ = false;
    QList<QTextLayout::FormatRange> preeditFormats_;

    std::vector<Edit> history_;
    std::size_t done_ = 0;
    bool separateNext_ = true;

    mutable qsizetype first_ = 0;
    mutable qsizetype shownUnits_ = 0;
    mutable bool laidOut_ = false;
    mutable QTextLayout layout_;

    QBasicTimer blinkTimer_;
    QBasicTimer tripleClickTimer_;
    QPoint tripleClickPoint_;
    bool cursorOn_ = false;
    bool selectingWithMouse_ = false;
};

}  // namespace unmei
