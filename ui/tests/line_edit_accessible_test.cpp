// SPDX-License-Identifier: MIT
// Assistive technology's text queries on the window's fields always return, with the item at the
// offset asked for, and the birth-date field is still an editable text with character boxes. A
// query that loops fails through Qt Test's watchdog (QTEST_FUNCTION_TIMEOUT, set by CTest)
// instead of hanging the suite.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QTest>

#include "application_setup.h"
#include "form_probe.h"

using unmei::testing::FormProbe;

namespace {

// Null when the field has no accessible interface or that interface offers no text. Qt's
// accessibility cache owns the result, which lives no longer than the field, so callers neither
// delete it nor keep it past their FormProbe.
QAccessibleTextInterface* TextInterfaceOf(QWidget* field) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
    return access != nullptr ? access->textInterface() : nullptr;
}

// The field named name of the window, holding text when it is the birth-date field; the number
// and the report are those that 「計算」 gives for text.
QWidget* Prepare(FormProbe& probe, const QString& name, const QString& text) {
    // The date goes through Text1 whichever field is asked for, since the other two are only
    // filled by the click below.
    probe.text1->setText(text);
    if (name == QLatin1String("Text1")) {
        return probe.text1;
    }
    probe.command1->click();
    return name == QLatin1String("Text2") ? static_cast<QWidget*>(probe.text2) : probe.text3;
}

}  // namespace

// Each test row builds its own FormProbe, so no text, caret or selection carries over; only the
// application set up in initTestCase is shared. The first test sweeps many offsets and checks that
// answers agree with themselves, the second pins exact items, and the third covers the rest of the
// birth-date field's interface.
class LineEditAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Runs once before the first test function, so the application is prepared before a form
        // exists. Accessibility is then switched on by hand, because no assistive technology need
        // be connected during a test run.
        unmei::PrepareApplication(*qApp);
        QAccessible::setActive(true);
    }

    void everyTextQueryOfEveryFieldReturns_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Three fields times four texts give twelve rows. The last text adds spaces and a full
        // stop, which give the word and sentence searches in Text1 other boundaries than digits,
        // slashes and kanji.
        for (const char* field : {"Text1", "Text2", "Text3"}) {
            for (const char* text :
                 {"昭和50年3月21日", "平成2年3月21日", "1975/03/21", "1930/04/05 a b."}) {
                QTest::addRow("%s: %s", field, text)
                    << QString::fromLatin1(field) << QString::fromUtf8(text);
            }
        }
    }
    void everyTextQueryOfEveryFieldReturns() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        FormProbe probe;
        QAccessibleTextInterface* access = TextInterfaceOf(Prepare(probe, field, text));
        QVERIFY(access != nullptr);
        const QString whole = access->text(0, access->characterCount());
        // Without this an empty field would pass the sweep with hardly anything to compare.
        QVERIFY(!whole.isEmpty());
        for (const auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            // Besides real positions, -2 stands for the caret and -1 for the end of the text, and
            // the size itself is one past the last character. A text of 10 characters is thus
            // queried at 13 offsets for each boundary type.
            for (int offset = -2; offset <= whole.size(); ++offset) {
                int start = 0;
                int end = 0;
                const QString item = access->textAtOffset(offset, boundary, &start, &end);
                // A negative start means that there is no item at this offset, which is accepted.
                // Otherwise the offsets must cut the same item out of the whole text, with end
                // exclusive: start 2 and end 4 give two characters.
                if (start >= 0) {
                    QCOMPARE(item, whole.mid(start, end - start));
                }
                // For the neighbouring items only the return of the call counts, so their text and
                // offsets are not looked at.
                access->textBeforeOffset(offset, boundary, &start, &end);
                access->textAfterOffset(offset, boundary, &start, &end);
            }
        }
    }

    void theItemAtAnOffsetIsTheOneThere_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("start");
        const int word = QAccessible::WordBoundary;
        const QString text1 = QStringLiteral("Text1");
        QTest::newRow("a word of kanji at the start") << text1 << QStringLiteral("昭和50年3月21日")
                                                      << 0 << word << QStringLiteral("昭和") << 0;
        QTest::newRow("a text of kanji only")
            << text1 << QStringLiteral("平成") << 0 << word << QStringLiteral("平成") << 0;
        // Offset 3 is the 0 of 50. A word ends where kanji and digits meet, so the item covers
        // offsets 2 and 3 and starts before the offset asked for.
        QTest::newRow("the digits after the kanji")
            << text1 << QStringLiteral("昭和50年3月21日") << 3 << word << QStringLiteral("50") << 2;
        // -1 resolves to the length, 10, where no character stands; the item is the one that ends
        // there, 日 at offset 9.
        QTest::newRow("the last kanji") << text1 << QStringLiteral("昭和50年3月21日") << -1 << word
                                        << QStringLiteral("日") << 9;
        QTest::newRow("digits at the start")
            << text1 << QStringLiteral("1975/03/21") << 0 << word << QStringLiteral("1975") << 0;
        QTest::newRow("the last digits, at the end")
            << text1 << QStringLiteral("1975/03/21") << 10 << word << QStringLiteral("21") << 8;
        // setText leaves the caret behind the last character, so -2 resolves to 10 here and gives
        // the same item as the row above.
        QTest::newRow("the last digits, at the caret")
            << text1 << QStringLiteral("1975/03/21") << -2 << word << QStringLiteral("21") << 8;
        QTest::newRow("the sentence, at the end")
            << text1 << QStringLiteral("1975/03/21") << -1 << int{QAccessible::SentenceBoundary}
            << QStringLiteral("1975/03/21") << 0;
        // The digits of this date add up to 22, so the number has two characters and the word
        // found from its end must reach back to offset 0.
        QTest::newRow("the number, at its end")
            << QStringLiteral("Text2") << QStringLiteral("1930/04/05") << -1 << word
            << QStringLiteral("22") << 0;
    }
    void theItemAtAnOffsetIsTheOneThere() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, item);
        QFETCH(int, start);
        FormProbe probe;
        QAccessibleTextInterface* access = TextInterfaceOf(Prepare(probe, field, text));
        QVERIFY(access != nullptr);
        // No row expects -1, so a query that leaves the offsets untouched fails.
        int startOffset = -1;
        int endOffset = -1;
        QCOMPARE(access->textAtOffset(offset, static_cast<QAccessible::TextBoundaryType>(boundary),
                                      &startOffset, &endOffset),
                 item);
        QCOMPARE(startOffset, start);
        QCOMPARE(endOffset, start + item.size());
    }

    // What Qt's own line edit offers assistive technology stays: the role and states, editing
    // through the interface, the caret and selection, a box for each character and the
    // character at a point.
    void theBirthDateFieldIsAnEditableTextWithCharacterBoxes() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        // Away from offset 10, where setText puts the caret, so that the position read below must
        // come from this call.
        probe.text1->setCursorPosition(4);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(probe.text1);
        QVERIFY(access != nullptr);
        QCOMPARE(access->role(), QAccessible::EditableText);
        QVERIFY(access->state().editable);
        QVERIFY(!access->state().readOnly);
        QVERIFY(QAccessible::queryAccessibleInterface(probe.text2)->state().readOnly);
        QCOMPARE(access->text(QAccessible::Value), QStringLiteral("1975/03/21"));
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("生年月日(yyyy/mm/dd)"));

        QAccessibleTextInterface* text = access->textInterface();
        QCOMPARE(text->characterCount(), 10);
        QCOMPARE(text->cursorPosition(), 4);
        // The first argument is the index of the selection, and the end is exclusive: 8 to 10
        // selects the two characters at 8 and 9. The result is read from the widget and then back
        // through the interface.
        text->setSelection(0, 8, 10);
        QCOMPARE(probe.text1->selectedText(), QStringLiteral("21"));
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(8, 10));

        // Character boxes are in screen coordinates, so the field's rectangle is mapped to the
        // screen before the two are compared.
        const QRect field(probe.text1->mapToGlobal(QPoint(0, 0)), probe.text1->size());
        // One pixel outside the field, so that the first box may start right at its edge. From
        // then on each box must start further right than the one before, which fails if characters
        // share a box.
        int left = field.left() - 1;
        for (int offset = 0; offset < 10; ++offset) {
            const QRect box = text->characterRect(offset);
            QVERIFY2(!box.isEmpty() && field.contains(box.center()),
                     qPrintable(QString::number(offset)));
            QVERIFY(box.left() > left);
            left = box.left();
        }
        // Offset 10 is behind the last character and has no box.
        QVERIFY(text->characterRect(10).isEmpty());
        const int middle = probe.text1->height() / 2;
        // Three pixels inside the left edge is the first character; three inside the right edge is
        // beyond the text and gives the character count, 10.
        QCOMPARE(text->offsetAtPoint(probe.text1->mapToGlobal(QPoint(3, middle))), 0);
        QCOMPARE(
            text->offsetAtPoint(probe.text1->mapToGlobal(QPoint(probe.text1->width() - 3, middle))),
            10);

        QAccessibleEditableTextInterface* editable = access->editableTextInterface();
        QVERIFY(editable != nullptr);
        // Ends are exclusive here too. Replacing 0 to 4 swaps only the year, deleting 4 to 10 then
        // leaves "2000", and the insertion at 4 appends to it, so the deletion has to come first.
        editable->replaceText(0, 4, QStringLiteral("2000"));
        QCOMPARE(probe.text1->text(), QStringLiteral("2000/03/21"));
        editable->deleteText(4, 10);
        editable->insertText(4, QStringLiteral("/01/01"));
        QCOMPARE(probe.text1->text(), QStringLiteral("2000/01/01"));
    }
};

// Creates the QApplication before running the tests; qApp in initTestCase and the widgets depend
// on it.
QTEST_MAIN(LineEditAccessibleTest)
#include "line_edit_accessible_test.moc"
