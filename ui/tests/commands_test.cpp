// SPDX-License-Identifier: MIT
// The compute and clipboard commands, driven through the window's buttons.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <memory>

#include "application_setup.h"
#include "box_watcher.h"
#include "form1.h"
#include "form_probe.h"
#include "fortune.h"

using unmei::testing::FormProbe;
using unmei::testing::SeenBox;
using unmei::testing::VerifyWarning;
using unmei::testing::WatchBoxes;

namespace {

// The slash is the full-width U+FF0F at index 9, not an ASCII one. Box titles are compared with
// this string exactly, so swapping the character fails the tests.
const QString kTitle = QStringLiteral("ピタゴラスの数命術／運命定理");
const QString kNoNumber = QStringLiteral("正しい値を入力して下さい！");
// The line break is CR LF and belongs to the expected text. A bare LF would not compare equal.
const QString kCopied =
    QStringLiteral("クリップボードに転送しました！\r\nメモ帳などに貼り付けてくださいね！");
const QString kComputeFirst = QStringLiteral(
    "生年月日を入れ、計算ボタンを押して、\r\nピタゴラスの数命術の結果を表示してください。");

struct Expected {
    QString number;
    QString report;
};

// Expected values come from calling the engine directly, so the tests ask whether the window
// passes text in and results out unchanged. Nothing is caught here: an input that makes the engine
// throw fails the calling test with an escaped exception.
Expected EngineResult(const QString& text) {
    const fortune::FortuneResult result = fortune::ComputeFortune(unmei::ToU16String(text));
    return {unmei::ToQString(result.numberText), unmei::ToQString(result.report)};
}

// The text is set directly and the button clicked in code, so neither step moves the focus. The
// click runs inside WatchBoxes because a message box may open during it. A caller that leaves
// boxes null discards what was seen, so a test that cares about boxes has to pass the vector.
void Compute(FormProbe& probe, const QString& text, std::vector<SeenBox>* boxes = nullptr) {
    probe.text1->setText(text);
    const auto seen = WatchBoxes([&] { probe.command1->click(); });
    if (boxes) {
        *boxes = seen;
    }
}

// Fills the clipboard with plain text, HTML, a private format and an image. A copy that replaced
// just the text would leave the others behind, and a command that should not touch the clipboard
// can be shown to have left them there.
void FillClipboardWithOtherFormats() {
    // No delete follows, because setMimeData hands the object over to the clipboard.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("前の内容"));
    data->setHtml(QStringLiteral("<b>前の内容</b>"));
    data->setData(QStringLiteral("application/x-unmei-earlier"), QByteArray("earlier"));
    QImage image(4, 4, QImage::Format_RGB32);
    // A QImage built from a size starts with uninitialised pixels, so it is filled before use.
    image.fill(Qt::red);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Adds the text check to the shared check of icon and title. QCOMPARE ordinarily returns from this
// helper alone, so after a mismatch the test is marked as failed but the caller carries on.
void VerifyBox(const SeenBox& box, const QString& text, QMessageBox::Icon icon,
               const QString& title) {
    QCOMPARE(box.text, text);
    unmei::testing::VerifyBox(box, icon, title);
}

// What another program puts on the clipboard as soon as the report lands there.
using TakeOver = std::function<QString(const QString& report)>;

}  // namespace

// Lets a std::function travel through a test column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TakeOver)

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, when QTEST_MAIN has already created qApp.
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    // An empty number means that a box is expected and that both result fields keep what they
    // held. A non-empty earlier text is computed first, so that there is something to keep or
    // replace.
    void computeShowsTheNumberAndReportOrAsksForAValue_data() {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("number");
        const QString none;
        QTest::newRow("empty field") << none << QString() << none;
        // The digits add up to 1+9+7+5+0+3+2+1 = 28, then 2+8 = 10, then 1+0 = 1.
        QTest::newRow("1975/03/21 gives 1") << none << "1975/03/21"
                                            << "1";
        // 1+9+3+0+0+4+0+5 = 22, which is kept and not reduced to 4.
        QTest::newRow("1930/04/05 gives 22") << none << "1930/04/05"
                                             << "22";
        // 1+9+7+5+0+2+0+5 = 29, then 2+9 = 11, where the reduction stops.
        QTest::newRow("1975/02/05 gives 11") << none << "1975/02/05"
                                             << "11";
        // The letter and the dots add nothing: 5+0+3+2+1 = 11.
        QTest::newRow("S50.3.21 gives 11") << none << "S50.3.21"
                                           << "11";
        QTest::newRow("blanks kept") << none << "  1975/03/21  "
                                     << "1";
        QTest::newRow("full-width digits") << none << QStringLiteral("１９７５／０３／２１") << "1";
        // Digits that add up to zero are answered like a text without digits.
        QTest::newRow("zeros only") << none << "0000/00/00" << none;
        QTest::newRow("slashes only") << none << "////" << none;
        QTest::newRow("abc after a result keeps it") << "1975/03/21"
                                                     << "abc" << none;
        QTest::newRow("empty after a result keeps it") << "1930/04/05" << QString() << none;
        QTest::newRow("same text twice") << "1975/03/21"
                                         << "1975/03/21"
                                         << "1";
        QTest::newRow("new result replaces the old") << "1930/04/05"
                                                     << "1975/02/05"
                                                     << "11";
        // Holds CR LF, LF, CR and the Unicode line and paragraph separators. They must survive in
        // the field and in the report, while the digits still add up to 28 and give 1.
        QTest::newRow("line breaks in the text")
            << none << QStringLiteral("1975\r\n03\r21\u2028\u2029\n") << "1";
        QTest::newRow("surrogate pair") << none << QStringLiteral("😀1975/03/21😀") << "1";
    }
    void computeShowsTheNumberAndReportOrAsksForAValue() {
        QFETCH(QString, earlier);
        QFETCH(QString, input);
        QFETCH(QString, number);
        FormProbe probe;
        if (!earlier.isEmpty()) {
            Compute(probe, earlier);
        }
        // Taken after the earlier computation and before the one under test, so it holds that
        // result, or empty strings on a fresh form.
        const Expected before{probe.text2->text(), probe.text3->report()};
        probe.text1->setFocus();
        std::vector<SeenBox> boxes;
        Compute(probe, input, &boxes);

        QCOMPARE(probe.text1->text(), input);
        // Asks the form for its focused child, which does not depend on the window being active.
        // The command must not move the focus, even after a box was shown.
        QCOMPARE(probe.form->focusWidget(), probe.text1);
        if (number.isEmpty()) {
            QCOMPARE(boxes.size(), std::size_t{1});
            VerifyBox(boxes[0], kNoNumber, QMessageBox::NoIcon, kTitle);
            QCOMPARE(probe.text2->text(), before.number);
            QCOMPARE(probe.text3->report(), before.report);
            return;
        }
        QVERIFY(boxes.empty());
        const Expected expected = EngineResult(input);
        QCOMPARE(probe.text2->text(), number);
        // Checks the engine against the table as well. Without it, a window and an engine that
        // agreed on a wrong number would go unnoticed up to here.
        QCOMPARE(expected.number, number);
        QCOMPARE(probe.text3->report(), expected.report);
        // The report quotes the input as typed, blanks and line breaks included, followed by CR
        // LF.
        QVERIFY(expected.report.startsWith(QStringLiteral("生年月日:") + input +
                                           QStringLiteral("\r\n")));
        // report() gives the exact text, while toPlainText() gives what the widget displays. This
        // makes sure that the report is really on show and not merely stored.
        QVERIFY(probe.text3->toPlainText().startsWith(QStringLiteral("生年月日:")));
    }

    void typedJapaneseReachesTheEngineUnchanged() {
        FormProbe probe;
        probe.text1->setFocus();
        QTest::keyClicks(probe.text1, "1990/01/01 ");
        // The text being composed is a preedit string: it is displayed but is not yet part of
        // text().
        QInputMethodEvent composing(QStringLiteral("へいせい"), {});
        QApplication::sendEvent(probe.text1, &composing);
        // An event with an empty preedit and a commit string ends the composition, so the four
        // kana vanish and just the committed text is added after the typed date.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("平成２年"));
        QApplication::sendEvent(probe.text1, &committed);
        const QString typed = QStringLiteral("1990/01/01 平成２年");
        QCOMPARE(probe.text1->text(), typed);
        WatchBoxes([&] { QTest::mouseClick(probe.command1, Qt::LeftButton); });
        QCOMPARE(probe.text3->report(), EngineResult(typed).report);
    }

    // The third row mixes a lone CR, a lone LF, U+2028 and CR LF, so any normalising of line ends
    // on the way to the clipboard would show.
    void copyPutsTheExactReportAsPlainTextOnly_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("date") << "1975/03/21";
        QTest::newRow("master number") << "1930/04/05";
        QTest::newRow("line breaks in the date") << QStringLiteral("1975\r03\n21\u2028\r\n");
    }
    void copyPutsTheExactReportAsPlainTextOnly() {
        QFETCH(QString, input);
        FormProbe probe;
        Compute(probe, input);
        const QString report = EngineResult(input).report;
        // Runs after the computation and before the copy, so that leftovers of the richer formats
        // would appear in the list of formats below.
        FillClipboardWithOtherFormats();
        const auto boxes = WatchBoxes([&] { probe.command2->click(); });

        QCOMPARE(boxes.size(), std::size_t{1});
        VerifyBox(boxes[0], kCopied, QMessageBox::Information, QStringLiteral("お知らせ"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), report);
        QCOMPARE(probe.text3->report(), report);
        QCOMPARE(probe.text1->text(), input);
    }

    // Each function receives the report and returns what replaces it on the clipboard. The row
    // with the same text again is confirmed because content decides, not who put it there. The
    // others differ by line ends, by one character or entirely, and must lead to a warning.
    void theCopyIsConfirmedOnlyWhenTheExactReportStaysOnTheClipboard_data() {
        QTest::addColumn<TakeOver>("takeOver");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("the same report again")
            << TakeOver([](const QString& report) { return report; }) << true;
        QTest::newRow("other text")
            << TakeOver([](const QString&) { return QStringLiteral("別のプログラムの内容"); })
            << false;
        QTest::newRow("the report with LF line ends") << TakeOver([](const QString& report) {
            return QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }) << false;
        QTest::newRow("the report one character short")
            << TakeOver([](const QString& report) { return report.chopped(1); }) << false;
        QTest::newRow("nothing") << TakeOver([](const QString&) { return QString(); }) << false;
    }
    void theCopyIsConfirmedOnlyWhenTheExactReportStaysOnTheClipboard() {
#ifdef Q_OS_WIN
        QSKIP(
            "on Windows Qt learns of a clipboard change only from a later window message: "
            "this test cannot put another program's text between the copy and its check");
#endif
        QFETCH(TakeOver, takeOver);
        QFETCH(bool, confirmed);
        FormProbe probe;
        const QString input = QStringLiteral("1975/03/21");
        Compute(probe, input);
        const QString report = EngineResult(input).report;
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Shared between the test and the lambda, which captures by value. A plain bool would be
        // copied and the check after the block would not see the change.
        const auto taken = std::make_shared<bool>(false);
        std::vector<SeenBox> boxes;
        {
            // The other program, until the end of this block.
            const QObject otherProgram;
            // The context object ends the connection when the block closes, so later clipboard
            // changes, in this test or another, no longer reach the lambda.
            QObject::connect(clipboard, &QClipboard::dataChanged, &otherProgram,
                             [clipboard, report, takeOver, taken] {
                                 // The flag is set before setText, because setText raises
                                 // dataChanged again. In the row that puts the same report back,
                                 // the text would match once more and the lambda would call itself
                                 // without end.
                                 if (!*taken && clipboard->text() == report) {
                                     *taken = true;
                                     clipboard->setText(takeOver(report));
                                 }
                             });
            boxes = WatchBoxes([&] { probe.command2->click(); });
        }

        // Guards against an empty pass: if the takeover had not happened, the confirmed row would
        // succeed without testing anything.
        QVERIFY(*taken);
        if (confirmed) {
            QCOMPARE(boxes.size(), std::size_t{1});
            VerifyBox(boxes[0], kCopied, QMessageBox::Information, QStringLiteral("お知らせ"));
        } else {
            VerifyWarning(boxes, QStringLiteral("クリップボード"));
        }
        QCOMPARE(probe.text1->text(), input);
        QCOMPARE(probe.text3->report(), report);
    }

    void copyWithoutAReportOnlyAsksToComputeFirst() {
        FormProbe probe;
        FillClipboardWithOtherFormats();
        const auto boxes = WatchBoxes([&] { probe.command2->click(); });
        QCOMPARE(boxes.size(), std::size_t{1});
        VerifyBox(boxes[0], kComputeFirst, QMessageBox::Information,
                  QStringLiteral("計算しておくれ～"));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QStringLiteral("前の内容"));
        // The HTML and the image are still there, so the clipboard was left alone and not
        // rewritten with the same plain text.
        QVERIFY(data->hasHtml());
        QVERIFY(data->hasImage());
    }

    // A text without digits leaves the earlier report on show, and clearing the input field
    // changes nothing either. The copy must therefore follow the shown report, not the text in
    // Text1.
    void copyAfterAZeroResultCopiesTheEarlierReport() {
        FormProbe probe;
        Compute(probe, QStringLiteral("1975/03/21"));
        Compute(probe, QStringLiteral("abc"));
        probe.text1->clear();
        WatchBoxes([&] { probe.command2->click(); });
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 EngineResult(QStringLiteral("1975/03/21")).report);
    }

    void copyingTwiceConfirmsTwice() {
        FormProbe probe;
        Compute(probe, QStringLiteral("1930/04/05"));
        const auto boxes = WatchBoxes([&] {
            probe.command2->click();
            // Foreign text between the two clicks means that the final comparison can hold only if
            // the second click really copied again.
            QGuiApplication::clipboard()->setText(QStringLiteral("間に入った内容"));
            probe.command2->click();
        });
        QCOMPARE(boxes.size(), std::size_t{2});
        QCOMPARE(boxes[1].text, kCopied);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 EngineResult(QStringLiteral("1930/04/05")).report);
    }

    void aButtonWithTheFocusRunsOnTheSpaceKey() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        probe.command1->setFocus();
        // A push button fires when Space is released, so the full key click of press and release
        // is needed.
        WatchBoxes([&] { QTest::keyClick(probe.command1, Qt::Key_Space); });
        QCOMPARE(probe.text2->text(), QStringLiteral("1"));
    }
};

// Creates a QApplication, which widgets need, and runs the private slots. The moc file included
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
