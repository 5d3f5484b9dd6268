// The report field gives back exactly the text it shows, whatever line breaks it holds.
#include <QApplication>
#include <QTest>

#include "report_view.h"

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
        QTest::newRow("surrogate pair and NUL") << QStringLiteral("😀") + QChar(0) + u'x';
    }
    void givesBackExactlyTheTextItWasGiven() {
        QFETCH(QString, text);
        unmei::ReportView view;
        view.setReport(QStringLiteral("前の報告\r\n"));
        view.setReport(text);
        QCOMPARE(view.report(), text);
    }

    void anyOtherChangeOfTheDocumentIsWhatItThenGivesBack() {
        unmei::ReportView view;
        view.setReport(QStringLiteral("行1\r\n行2\r\n"));
        view.appendPlainText(QStringLiteral("行3"));
        QCOMPARE(view.report(), view.toPlainText());
        QVERIFY(view.report().endsWith(QStringLiteral("行3")));
    }
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
