// SPDX-License-Identifier: MIT
// The report field gives back exactly the text it shows, whatever line breaks it holds, and copies
// a selection as exactly that part of it, in plain text only.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <memory>

#include "report_view.h"

// Fills a ReportView and compares its whole text, its selection and what it puts on the clipboard
// with expected strings, down to the exact line breaks. A slot ending in _data supplies rows for
// the slot of the same name, which Qt Test runs once a row; QFETCH finds a column by name, so
// names and types must agree in both. The views are local to a test run, but the clipboard is
// shared by the whole program.
class ReportViewTest : public QObject {
    Q_OBJECT

private slots:
    void givesBackExactlyTheTextItWasGiven_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR LF lines") << QStringLiteral("生年月日:1975/03/21\r\n運命数:1\r\n\r\n");
        QTest::newRow("lone CR") << QStringLiteral("a\rb\r\n");
        QTest::newRow("lone LF") << QStringLiteral("a\nb\r\n");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b\r\n");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b\r\n");
        QTest::newRow("blanks only") << QStringLiteral("   ");
        // Four UTF-16 units: two for the emoji, then NUL and x. With x last, a text cut short at
        // the NUL would show as a difference.
        QTest::newRow("surrogate pair and NUL") << QStringLiteral("😀") + QChar(0) + u'x';
    }
    void givesBackExactlyTheTextItWasGiven() {
        QFETCH(QString, text);
        unmei::ReportView view;
        view.setReport(QStringLiteral("前の報告\r\n"));
        // The second call has to replace the first report entirely; in the "empty" row anything
        // left over would fail the comparison.
        view.setReport(text);
        QCOMPARE(view.report(), text);
    }

    // Each part both ways: selected downwards or rightwards (the cursor after the anchor) and
    // upwards or leftwards (the cursor before it); copied with Ctrl+C and from the context menu.
    void copiesTheSelectedPartExactlyAsPlainTextOnly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("copied");
        const QString report = QStringLiteral("生年月日:1975/03/21\r\n運命数:1\r\n\r\n");
        struct Part {
            const char* name;
            QString text;
            int from;
            int to;
            QString copied;
        };
        // Positions count a CR LF as one, since it is a single break in the document: in report
        // the first line fills 0 to 14, its break is 15 and 運 is 16. So 14 to 18 covers four
        // positions but copies five characters, "1\r\n運命".
        const Part parts[] = {
            {"inside a line", report, 5, 9, QStringLiteral("1975")},
            {"up to a line's end", report, 0, 15, QStringLiteral("生年月日:1975/03/21")},
            {"a line with its CR LF", report, 0, 16, QStringLiteral("生年月日:1975/03/21\r\n")},
            {"across a CR LF", report, 14, 18, QStringLiteral("1\r\n運命")},
            {"the empty last lines", report, 21, 23, QStringLiteral("\r\n\r\n")},
            {"lone CR, lone LF, U+2028, U+2029", QStringLiteral("a\rb\nc\u2028d\u2029e\r\n"), 0, 10,
             QStringLiteral("a\rb\nc\u2028d\u2029e\r\n")},
            {"after a lone CR", QStringLiteral("a\rb\r\nc"), 2, 5, QStringLiteral("b\r\nc")},
        };
        for (const Part& part : parts) {
            for (const char* way : {"Ctrl+C", "context menu"}) {
                // Seven parts, two ways and two directions give 28 rows; the formatted name tells
                // which combination failed.
                QTest::addRow("%s, forwards, %s", part.name, way)
                    << part.text << part.from << part.to << QString::fromLatin1(way) << part.copied;
                QTest::addRow("%s, backwards, %s", part.name, way)
                    << part.text << part.to << part.from << QString::fromLatin1(way) << part.copied;
            }
        }
    }
    void copiesTheSelectedPartExactlyAsPlainTextOnly() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, way);
        QFETCH(QString, copied);
        unmei::ReportView view;
        view.setReport(text);
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor() returned a copy, so the selection reaches the view only when the cursor is
        // set back.
        view.setTextCursor(cursor);
        QCOMPARE(view.selectedReport(), copied);
        // Empties what an earlier row copied: the four rows of a part expect the same text, so a
        // copy that did nothing could otherwise pass.
        QGuiApplication::clipboard()->clear();
        if (way == QStringLiteral("Ctrl+C")) {
            QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        } else {
            // The caller owns the menu that createStandardContextMenu() returns, hence the
            // unique_ptr.
            const std::unique_ptr<QMenu> menu(view.createStandardContextMenu());
            auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
            QVERIFY(copy);
            // Checked first because trigger() does nothing on a disabled action.
            QVERIFY(copy->isEnabled());
            copy->trigger();
        }
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data != nullptr);
        // Compares the complete list of formats, so an extra one such as HTML fails even if the
        // text is right.
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), copied);
    }

    // Shift with the arrow keys from either end of the report, as a user selects.
    void aPartSelectedWithTheKeyboardIsCopiedEitherWay_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("copied");
        QTest::newRow("downwards") << QList<int>{Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}
                                   << QStringLiteral("行1\r\n　行2\r\n");
        // From the end, Up goes to the empty third line and then to the start of the second, which
        // begins with an ideographic space; that space is copied too.
        QTest::newRow("upwards") << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up}
                                 << QStringLiteral("　行2\r\n\r\n");
        QTest::newRow("rightwards")
            << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
            << QStringLiteral("行1\r\n　");
        // Four steps left pass two CR LFs, 2 and 行, so a CR LF takes one key press.
        QTest::newRow("leftwards")
            << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
            << QStringLiteral("行2\r\n\r\n");
    }
    void aPartSelectedWithTheKeyboardIsCopiedEitherWay() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, copied);
        unmei::ReportView view;
        view.setReport(QStringLiteral("行1\r\n　行2\r\n\r\n"));
        // The first key only puts the cursor at one end (Ctrl+Home or Ctrl+End); the others select.
        QTest::keyClick(&view, static_cast<Qt::Key>(keys.takeFirst()), Qt::ControlModifier);
        // takeFirst() has already removed the leading key, so only the selecting keys remain.
        for (const int key : keys) {
            QTest::keyClick(&view, static_cast<Qt::Key>(key), Qt::ShiftModifier);
        }
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void selectAllAndCopyIsTheWholeReport() {
        const QString report = QStringLiteral("行1\r\n　行2\r\n\r\n『運勢』\r\n");
        unmei::ReportView view;
        view.setReport(report);
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
    }

    void wrapsAtWordBoundariesUnlessARunHasNone() {
        unmei::ReportView view;
        const QString prose =
            QStringLiteral("　強い意志と指導力を備え、人の先頭に立つ。\r\n").repeated(60);
        view.setReport(prose);
        QCOMPARE(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The date "1975/03/21" and 32757 zeros make 32767 characters, the limit that kTextTooLong
        // names, in one run without a blank.
        const QString digits =
            QStringLiteral("生年月日:1975/03/21") + QString(32757, u'0') + QStringLiteral("\r\n");
        view.setReport(digits + prose);
        QCOMPARE(view.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(view.report(), digits + prose);
        // Back to prose on the same view, to show that the wrap mode is chosen anew for a report
        // and does not stick.
        view.setReport(prose);
        QCOMPARE(view.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void anyOtherChangeOfTheDocumentIsWhatItThenGivesBack() {
        unmei::ReportView view;
        view.setReport(QStringLiteral("行1\r\n行2\r\n"));
        // Changes the document without setReport(), so the line breaks given earlier no longer
        // describe it; toPlainText() has \n where the report had CR LF.
        view.appendPlainText(QStringLiteral("行3"));
        QCOMPARE(view.report(), view.toPlainText());
        QVERIFY(view.report().endsWith(QStringLiteral("行3")));
        view.selectAll();
        QCOMPARE(view.selectedReport(), view.toPlainText());
    }
};

// Creates the application object before the slots run; widgets and the clipboard need it.
QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
