// The long-text line field: it keeps and hands over exactly what it was given, pasted or typed,
// edits like a line edit, talks to input methods, and keeps the cursor in view at any length.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>

#include "application_setup.h"
#include "long_line_edit.h"

using unmei::LongLineEdit;

namespace {

// A shown field of Text1's size holding text, the cursor at position.
struct Field {
    // The size comes first, so the text and the cursor are set on a field that already has its
    // final narrow width. A negative position skips setCursorPosition and leaves the cursor where
    // setText puts it.
    explicit Field(const QString& text, qsizetype position = -1) {
        edit.resize(169, 18);
        edit.setText(text);
        if (position >= 0) {
            edit.setCursorPosition(position);
        }
        edit.show();
        edit.setFocus();
    }
    LongLineEdit edit;
};

// Hands the field a composition directly, without a real input method. The whole preedit is
// underlined, and cursor is an offset within the preedit, not within the field's text. The event
// carries no commit string, so it asks for no change to the text itself.
void SendPreedit(QWidget* field, const QString& text, int cursor) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // The length of 1 in the Cursor attribute keeps the cursor visible; Qt takes a length of 0 as
    // a hidden cursor.
    QInputMethodEvent event(
        text, {{QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline},
               {QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
    QApplication::sendEvent(field, &event);
}

// The default event has an empty preedit, so the one event both ends a running composition and
// inserts the text. replaceFrom counts from the cursor, negative meaning before it; with both
// numbers left at 0 nothing is replaced.
void SendCommit(QWidget* field, const QString& text, int replaceFrom = 0, int replaceLength = 0) {
    QInputMethodEvent event;
    event.setCommitString(text, replaceFrom, replaceLength);
    QApplication::sendEvent(field, &event);
}

bool CursorInView(const LongLineEdit& edit) {
    // Asks for the rectangle that input methods get, in the field's own coordinates. Only its
    // centre must be inside, so a cursor that sticks out a little at an edge still counts as in
    // view.
    const QRect cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return edit.rect().contains(cursor.center());
}

}  // namespace

class LongLineEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void keepsAndHandsOverExactlyWhatWasPasted_data() {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("a date") << QStringLiteral("1975/03/21");
        // Each kind of line break has to survive as it is: a field that turned CR LF into LF, or a
        // break into a space, would fail the exact comparison.
        QTest::newRow("CR LF, tab, lone CR and LF") << QStringLiteral("1975\r\n03\t21\r4\n");
        QTest::newRow("surrogate pairs, NUL, U+2028")
            << QStringLiteral("😀1") + QChar(0) + QStringLiteral("\u20282");
        QTest::newRow("two million units") << QString(2'000'000, QLatin1Char('9'));
    }
    void keepsAndHandsOverExactlyWhatWasPasted() {
        QFETCH(QString, pasted);
        // The cursor stands between the two characters, so the paste has text on both sides and
        // damage to either neighbour shows.
        Field field(QStringLiteral("前後"), 1);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
        const QString expected = QStringLiteral("前") + pasted + QStringLiteral("後");
        QCOMPARE(field.edit.text(), expected);
        // Positions count UTF-16 units, not visible characters: after the six units of the
        // surrogate pair row the cursor is at 7.
        QCOMPARE(field.edit.cursorPosition(), 1 + pasted.size());
        QVERIFY(CursorInView(field.edit));

        QTest::keyClick(&field.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field.edit, Qt::Key_C, Qt::ControlModifier);
        // The clipboard held only the pasted part until now. Finding the outer two characters in
        // it as well proves that Ctrl+C really replaced it, and the single format shows that no
        // rich text goes along.
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(copied->text(), expected);

        // Selecting and copying are not edits, so one undo must take back the whole paste,
        // whatever its length, and one redo must bring it back unchanged.
        QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field.edit.text(), QStringLiteral("前後"));
        QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field.edit.text(), expected);
    }

    // Each row gives a starting text and cursor, the keys to play, and the text, cursor and
    // selection expected afterwards. Cursor positions are in UTF-16 units, and an empty last
    // column means that nothing is selected.
    void editsLikeALineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<QString>("selected");
        // Builds the event list for keys given by code and modifiers. Rows that also type
        // characters add those with addKeyClicks instead.
        const auto keys =
            [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
                QTestEventList events;
                for (const auto& [key, modifiers] : list) {
                    events.addKeyClick(key, modifiers);
                }
                return events;
            };
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const QString date = QStringLiteral("1975/03/21");
        QTestEventList typed;
        typed.addKeyClicks(QStringLiteral("x5"));
        QTest::newRow("typing inserts at the cursor")
            << date << 4 << typed << QStringLiteral("1975x5/03/21") << 6 << QString();
        // The text is four units long and the cursor is after the pair. Backspace must remove
        // units 1 and 2 together and end at 1; removing one unit would leave half a character.
        QTest::newRow("Backspace takes a surrogate pair whole")
            << QStringLiteral("a😀b") << 3 << keys({{Qt::Key_Backspace, none}})
            << QStringLiteral("ab") << 1 << QString();
        // The letter and U+0301 are two units but one visible character, so Delete at 0 removes
        // both and only the x is left.
        QTest::newRow("Delete takes a letter with its combining mark")
            << QStringLiteral("e\u0301x") << 0 << keys({{Qt::Key_Delete, none}})
            << QStringLiteral("x") << 0 << QString();
        // The first Right goes from 0 to 1, the second from 1 to 3; position 2 would be inside the
        // pair.
        QTest::newRow("arrows step over a surrogate pair")
            << QStringLiteral("a😀b") << 0 << keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}})
            << QStringLiteral("a😀b") << 3 << QString();
        QTest::newRow("Ctrl+Left goes to the start of a word")
            << QStringLiteral("1975 0321") << 9 << keys({{Qt::Key_Left, Qt::ControlModifier}})
            << QStringLiteral("1975 0321") << 5 << QString();
        QTest::newRow("Ctrl+Backspace deletes the word before")
            << QStringLiteral("1975 0321") << 9 << keys({{Qt::Key_Backspace, Qt::ControlModifier}})
            << QStringLiteral("1975 ") << 5 << QString();
        QTest::newRow("Shift+Home selects to the start")
            << date << 4 << keys({{Qt::Key_Home, Qt::ShiftModifier}}) << date << 0
            << QStringLiteral("1975");
        // Shift+Home selects the four digits of the year. The first typed 2 replaces them and the
        // other three characters follow it, which puts the cursor at 4. The lambda is called on
        // the spot because the row mixes a key with typed text.
        QTest::newRow("typing replaces the selection") << date << 4 << [&] {
            QTestEventList events = keys({{Qt::Key_Home, Qt::ShiftModifier}});
            events.addKeyClicks(QStringLiteral("2000"));
            return events;
        }() << QStringLiteral("2000/03/21") << 4 << QString();
        // The selection runs from 0 to 10. Right only drops it and stays at its end.
        QTest::newRow("Right ends a selection at its end")
            << date << 0 << keys({{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Right, none}}) << date
            << 10 << QString();
        QTest::newRow("Enter and Esc change nothing")
            << date << 4 << keys({{Qt::Key_Return, none}, {Qt::Key_Escape, none}}) << date << 4
            << QString();
        // The text passes through \"1975/03/21 12\" and, after Backspace, \"1975/03/21 1\". A
        // single undo returns to the bare date, so the Backspace has to belong to the same undo
        // step as the typing before it.
        QTest::newRow("one undo takes back a typed run") << date << 10 << [&] {
            QTestEventList events;
            events.addKeyClicks(QStringLiteral(" 12"));
            events.addKeyClick(Qt::Key_Backspace);
            events.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
            return events;
        }() << date << 10 << QString();
        // Backspace moves the cursor from 4 to 3. Undo must restore the position along with the
        // character, so 4 is expected again.
        QTest::newRow("undo puts the cursor back where it was")
            << date << 4 << keys({{Qt::Key_Backspace, none}, {Qt::Key_Z, Qt::ControlModifier}})
            << date << 4 << QString();
        // Two characters typed at 4 end at 6. After undo and redo the cursor has to be there
        // again, not at 4 where the insertion began.
        QTest::newRow("redo puts the cursor after what it brings back") << date << 4 << [&] {
            QTestEventList events;
            events.addKeyClicks(QStringLiteral("xy"));
            events.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
            events.addKeyClick(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            return events;
        }() << QStringLiteral("1975xy/03/21") << 6 << QString();
    }
    void editsLikeALineEdit() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, result);
        QFETCH(int, cursorAfter);
        QFETCH(QString, selected);
        Field field(text, cursor);
        keys.simulate(&field.edit);
        QCOMPARE(field.edit.text(), result);
        QCOMPARE(field.edit.cursorPosition(), cursorAfter);
        QCOMPARE(field.edit.selectedText(), selected);
    }

    // The clipboard is emptied between copying and cutting, so the second comparison cannot pass
    // on what the copy left behind. Copying keeps the selection, which the cut then uses.
    void copyAndCutTakeTheSelectionOnly() {
        Field field(QStringLiteral("1975/03/21"), 4);
        QTest::keyClick(&field.edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(&field.edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1975"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&field.edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1975"));
        QCOMPARE(field.edit.text(), QStringLiteral("/03/21"));
    }

    void aNewTextIsAnnouncedOnceAndStartsAFreshUndoHistory() {
        Field field(QStringLiteral("1975/03/21"));
        // Typing and undoing leaves a step that could be redone, so the later check of
        // isRedoAvailable has something to catch. The spy is made only afterwards and does not
        // count these changes.
        QTest::keyClicks(&field.edit, QStringLiteral("x"));
        QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier);
        QSignalSpy changes(&field.edit, &LongLineEdit::textChanged);
        field.edit.setText(QStringLiteral("2000/01/01"));
        // Setting the text the field already holds must emit nothing, hence two signals for three
        // calls.
        field.edit.setText(QStringLiteral("2000/01/01"));
        field.edit.setText(QStringLiteral("1999/12/31"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("2000/01/01"));
        QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("1999/12/31"));
        QVERIFY(!field.edit.isUndoAvailable());
        QVERIFY(!field.edit.isRedoAvailable());
        // With the history gone, the undo and redo keys must not bring back an earlier text
        // either.
        QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field.edit.text(), QStringLiteral("1999/12/31"));
    }

    // As in a line edit: coming in with Tab selects the whole text, with a click it does not;
    // leaving for another field drops the selection, leaving the window keeps it.
    void theFocusSelectsAndDeselectsAsInALineEdit() {
        Field field(QStringLiteral("1975/03/21"), 4);
        // Sends the focus events by hand, so each one carries a chosen reason and the real focus
        // stays where it is.
        const auto focus = [&](QEvent::Type type, Qt::FocusReason reason) {
            QFocusEvent event(type, reason);
            QApplication::sendEvent(&field.edit, &event);
        };
        focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QVERIFY(!field.edit.hasSelectedText());
        focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("1975/03/21"));
        // The order matters: this check uses the selection made by the Tab event and must leave it
        // in place, so that the next event has something to drop.
        focus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("1975/03/21"));
        focus(QEvent::FocusOut, Qt::TabFocusReason);
        QVERIFY(!field.edit.hasSelectedText());
    }

    // With an empty clipboard the paste still replaces the selection, here the first four
    // characters, by nothing, and the cursor ends where the selection began.
    void pastingNothingOverASelectionRemovesIt() {
        Field field(QStringLiteral("1975/03/21"), 4);
        QTest::keyClick(&field.edit, Qt::Key_Home, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.edit.text(), QStringLiteral("/03/21"));
        QCOMPARE(field.edit.cursorPosition(), 0);
    }

    void inputMethodPreeditIsShownButNotTextUntilCommitted() {
        Field field(QStringLiteral("1975/21"), 5);
        // The two composed characters are shown at 5, but text() must leave them out until a
        // commit arrives.
        SendPreedit(&field.edit, QStringLiteral("０３"), 2);
        QCOMPARE(field.edit.preeditText(), QStringLiteral("０３"));
        QCOMPARE(field.edit.text(), QStringLiteral("1975/21"));

        SendCommit(&field.edit, QStringLiteral("03/"));
        QCOMPARE(field.edit.preeditText(), QString());
        QCOMPARE(field.edit.text(), QStringLiteral("1975/03/21"));
        // Three units inserted at 5 put the cursor at 8.
        QCOMPARE(field.edit.cursorPosition(), 8);

        // The replaced range starts at 8 - 3 = 5 and is two units long, so it covers \"03\". The
        // new text goes in at 5, and the cursor ends at 5 + 2 = 7.
        SendCommit(&field.edit, QStringLiteral("04"), -3, 2);
        QCOMPARE(field.edit.text(), QStringLiteral("1975/04/21"));
        QCOMPARE(field.edit.cursorPosition(), 7);
    }

    void aClickOutsideThePreeditEndsItAndPlacesTheCursor() {
        Field field(QStringLiteral("1975/03/21"), 10);
        SendPreedit(&field.edit, QStringLiteral("５"), 1);
        // The click lands at the left edge, before the first character, while the composition is
        // at the end. The composed character must be dropped, not committed, and the cursor goes
        // from 10 to 0.
        QTest::mouseClick(&field.edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, 9));
        QCOMPARE(field.edit.preeditText(), QString());
        QCOMPARE(field.edit.text(), QStringLiteral("1975/03/21"));
        QCOMPARE(field.edit.cursorPosition(), 0);
    }

    void inputMethodsSeeTheTextAroundTheCursorOnly() {
        const QString text = QString(600'000, QLatin1Char('1')) + QStringLiteral("😀") +
                             QString(600'000, QLatin1Char('2'));
        // The emoji takes units 600,000 and 600,001, so the cursor is set between its two halves,
        // the hardest place to cut a piece of text.
        Field field(text, 600'001);
        const QString around = field.edit.inputMethodQuery(Qt::ImSurroundingText).toString();
        const int cursor = field.edit.inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY(around.size() <= 1002);
        // ImCursorPosition counts from the start of the returned piece, while ImAbsolutePosition
        // counts from the start of the text. Taking one unit past the cursor and then the last two
        // must give the whole emoji, which shows that the piece and its cursor fit together.
        QCOMPARE(around.left(cursor + 1).right(2), QStringLiteral("😀"));
        QCOMPARE(field.edit.inputMethodQuery(Qt::ImAbsolutePosition).toLongLong(), 600'001);
        // A null answer means that the field reports no length limit to input methods.
        QVERIFY(field.edit.inputMethodQuery(Qt::ImMaximumTextLength).isNull());
    }

    void theCursorStaysInViewAtAnyLength_data() {
        QTest::addColumn<QTestEventList>("keys");
        QTestEventList home;
        home.addKeyClick(Qt::Key_Home);
        QTestEventList typed;
        typed.addKeyClicks(QStringLiteral("12345678901234567890123456789012345"));
        // Home and End first move the view to both ends of the text; the sixty steps left then
        // have to carry the cursor beyond the part shown at the end.
        QTestEventList leftOfView;
        leftOfView.addKeyClick(Qt::Key_Home);
        leftOfView.addKeyClick(Qt::Key_End);
        for (int step = 0; step < 60; ++step) {
            leftOfView.addKeyClick(Qt::Key_Left);
        }
        QTestEventList erased;
        for (int step = 0; step < 30; ++step) {
            erased.addKeyClick(Qt::Key_Backspace);
        }
        // No keys at all: the cursor must be in view straight after the text is set and the field
        // shown.
        QTest::newRow("at the end") << QTestEventList();
        QTest::newRow("Home") << home;
        QTest::newRow("typing at the end") << typed;
        QTest::newRow("walking left past the view") << leftOfView;
        QTest::newRow("erasing at the end") << erased;
    }
    void theCursorStaysInViewAtAnyLength() {
        QFETCH(QTestEventList, keys);
        // Five million digits are far wider than the field, so the cursor can be in view at the
        // end only if the text is scrolled.
        const QString text = QString(5'000'000, QLatin1Char('7'));
        Field field(text);
        keys.simulate(&field.edit);
        QVERIFY(CursorInView(field.edit));
    }

    void aMouseClickPlacesTheCursorAndADoubleClickSelectsAWord() {
        Field field(QStringLiteral("1975 0321"), 0);
        // The point is right of the nine characters but still inside the field, so the cursor goes
        // to the end of the text. The double click at the left then selects the first word without
        // the space after it.
        QTest::mouseClick(&field.edit, Qt::LeftButton, Qt::NoModifier, QPoint(160, 9));
        QCOMPARE(field.edit.cursorPosition(), 9);
        QTest::mouseDClick(&field.edit, Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
        QCOMPARE(field.edit.selectedText(), QStringLiteral("1975"));
    }

    void assistiveTechnologySeesAnEditableTextWithItsCursorAndSelection() {
        Field field(QStringLiteral("1975/03/21"), 4);
        // Qt keeps and owns the returned interface, so the test must not delete it.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&field.edit);
        QVERIFY(access != nullptr);
        QCOMPARE(access->role(), QAccessible::EditableText);
        QVERIFY(access->state().editable);
        QAccessibleTextInterface* text = access->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 10);
        QCOMPARE(text->cursorPosition(), 4);
        // The end offset is exclusive: 5 to 7 gives two characters.
        QCOMPARE(text->text(5, 7), QStringLiteral("03"));
        // The selection is set through the accessible interface and read from the field, then read
        // back through the interface, so both must share one state.
        text->setSelection(0, 8, 10);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("21"));
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(8, 10));
    }

    void theContextMenuActsOnTheField() {
        Field field(QStringLiteral("1975/03/21"));
        QGuiApplication::clipboard()->setText(QStringLiteral("2000/01/01"));
        // The caller owns the menu, and the unique_ptr deletes it. The lambda below holds the
        // pointer by reference, so after the reset it searches the new menu.
        std::unique_ptr<QMenu> menu(field.edit.createStandardContextMenu());
        const auto action = [&](const char* name) {
            return menu->findChild<QAction*>(QString::fromLatin1(name));
        };
        QVERIFY(!action("edit-undo")->isEnabled());
        QVERIFY(!action("edit-copy")->isEnabled());
        action("select-all")->trigger();
        QCOMPARE(field.edit.selectedText(), QStringLiteral("1975/03/21"));
        // Everything is selected at this point, so the paste replaces the whole date instead of
        // adding to it.
        action("edit-paste")->trigger();
        QCOMPARE(field.edit.text(), QStringLiteral("2000/01/01"));
        // A new menu is made because the first was built before there was anything to undo.
        menu.reset(field.edit.createStandardContextMenu());
        QVERIFY(action("edit-undo")->isEnabled());
        action("edit-undo")->trigger();
        QCOMPARE(field.edit.text(), QStringLiteral("1975/03/21"));
    }
};

QTEST_MAIN(LongLineEditTest)
#include "long_line_edit_test.moc"
