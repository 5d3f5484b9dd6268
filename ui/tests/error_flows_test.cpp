// Errors that no command handles: one warning box, every field as it was, the program goes on.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "application_setup.h"
#include "box_watcher.h"
#include "form1.h"
#include "form_probe.h"
#include "fortune.h"

using unmei::testing::FormProbe;
using unmei::testing::VerifyWarning;
using unmei::testing::WatchBoxes;

namespace {

using Thrower = std::function<void()>;

}  // namespace

Q_DECLARE_METATYPE(Thrower)

class ErrorFlowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    // The second row is both too long and, at 32,768, large in its digit total, and it must be
    // reported as too long: length is judged first. 3,641 nines add up to 32,769, while 3,640
    // would give 32,760. 32,767 nines are within the permitted length, so there the total is the
    // cause.
    void anOverflowLeavesEveryFieldAsItWas_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cause");
        QTest::newRow("32,768 letters") << QString(32768, QLatin1Char('a')) << "長すぎ";
        QTest::newRow("32,768 digits") << QString(32768, QLatin1Char('1')) << "長すぎ";
        QTest::newRow("3,641 nines") << QString(3641, QLatin1Char('9')) << "合計";
        QTest::newRow("32,767 nines") << QString(32767, QLatin1Char('9')) << "合計";
    }
    void anOverflowLeavesEveryFieldAsItWas() {
        QFETCH(QString, pasted);
        QFETCH(QString, cause);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        WatchBoxes([&] { probe.command1->click(); });
        const QString number = probe.text2->text();
        const QString report = probe.text3->report();
        // An empty report would make the later comparison of before and after meaningless.
        QVERIFY(!report.isEmpty());

        QGuiApplication::clipboard()->setText(pasted);
        probe.text1->setFocus();
        // The paste then replaces the date. Without the selection it would be inserted beside it,
        // and the field would not equal the pasted text.
        probe.text1->selectAll();
        QTest::keyClick(probe.text1, Qt::Key_V, Qt::ControlModifier);
        // The field has to take all 32,768 units. If it cut the text to a computable length, the
        // overflow would be hidden from the user.
        QCOMPARE(probe.text1->text(), pasted);

        VerifyWarning(WatchBoxes([&] { probe.command1->click(); }), cause);
        QCOMPARE(probe.text1->text(), pasted);
        QCOMPARE(probe.text2->text(), number);
        QCOMPARE(probe.text3->report(), report);

        // The form must still work after the warning: a new date computes normally and gives 22.
        probe.text1->setText(QStringLiteral("1930/04/05"));
        WatchBoxes([&] { probe.command1->click(); });
        QCOMPARE(probe.text2->text(), QStringLiteral("22"));
    }

    // The field holds one unit more than can be computed, so a pasted text, however long, gives
    // the number or the warning that the engine gives for all of it.
    void aPasteEndsAsTheWholeTextWould_data() {
        QTest::addColumn<QString>("pasted");
        const QString date = QStringLiteral("1975/03/21");
        // Two lengths that can be computed and two that cannot. The zeros add nothing to the
        // date's digit total of 28, so length is the one thing that varies.
        for (const int length : {32766, 32767, 32768, 32769}) {
            QTest::addRow("a date and zeros, %d units", length)
                << date + QString(length - date.size(), QLatin1Char('0'));
        }
        // 32,767 letters and a two-unit character make 32,769 units. A cut at 32,768 falls between
        // the halves of the pair, and the outcome must still be the warning for the whole text.
        QTest::newRow("letters, cut inside a surrogate pair")
            << QString(32767, QLatin1Char('a')) + QStringLiteral("😀");
        // 11 characters repeated 953,675 times are 10,490,425 units, far beyond what the field
        // holds.
        QTest::newRow("ten megabytes") << QStringLiteral("1975/03/21 ").repeated(953'675);
    }
    void aPasteEndsAsTheWholeTextWould() {
        QFETCH(QString, pasted);
        std::optional<fortune::FortuneResult> engine;
        QString cause;
        // The engine sees the whole pasted text, not what the field kept of it. Its result or its
        // error then decides what the window has to show.
        try {
            engine = fortune::ComputeFortune(unmei::ToU16String(pasted));
        } catch (const fortune::OverflowError& error) {
            cause = error.cause() == fortune::OverflowError::Cause::TextTooLong ? "長すぎ" : "合計";
        }
        FormProbe probe;
        QGuiApplication::clipboard()->setText(pasted);
        probe.text1->setFocus();
        QTest::keyClick(probe.text1, Qt::Key_V, Qt::ControlModifier);
        // The field may hold less than was pasted, but what it holds must be an unaltered
        // beginning of it.
        QVERIFY(pasted.startsWith(probe.text1->text()));
        const auto boxes = WatchBoxes([&] { probe.command1->click(); });
        if (!engine) {
            VerifyWarning(boxes, cause);
            // Nothing was computed earlier on this form, so an untouched number field is an empty
            // one.
            QVERIFY(probe.text2->text().isEmpty());
        } else {
            QVERIFY(boxes.empty());
            QCOMPARE(probe.text2->text(), unmei::ToQString(engine->numberText));
            QCOMPARE(probe.text3->report(), unmei::ToQString(engine->report));
        }
    }

    // The upper edge of the permitted length: one unit more would be an overflow. Without digits
    // the answer is the ordinary request for a value, not a warning.
    void theLongestTextWithoutDigitsIsNoError() {
        FormProbe probe;
        probe.text1->setText(QString(32767, QLatin1Char('a')));
        const auto boxes = WatchBoxes([&] { probe.command1->click(); });
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(boxes[0].text, QStringLiteral("正しい値を入力して下さい！"));
    }

    // The rows run from the program's own errors through standard exceptions to a thrown int,
    // which no handler for std::exception would catch. The int and the unexpected logic_error
    // share the general wording.
    void theDispatchAnswersEveryEscapingErrorWithOneWarning_data() {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("cause");
        QTest::newRow("text too long") << Thrower([] {
            throw fortune::OverflowError(fortune::OverflowError::Cause::TextTooLong);
        }) << "長すぎ";
        QTest::newRow("digit total too large") << Thrower([] {
            throw fortune::OverflowError(fortune::OverflowError::Cause::DigitTotalTooLarge);
        }) << "合計";
        QTest::newRow("subscript out of range")
            << Thrower([] { throw fortune::SubscriptOutOfRangeError(23); }) << "運命数";
        QTest::newRow("clipboard")
            << Thrower([] { throw unmei::ClipboardError(); }) << "クリップボード";
        QTest::newRow("out of memory") << Thrower([] { throw std::bad_alloc(); }) << "メモリ";
        QTest::newRow("anything else")
            << Thrower([] { throw std::logic_error("unexpected"); }) << "エラー";
        QTest::newRow("not even an exception") << Thrower([] { throw 42; }) << "エラー";
    }
    void theDispatchAnswersEveryEscapingErrorWithOneWarning() {
        QFETCH(Thrower, thrower);
        QFETCH(QString, cause);
        FormProbe probe;
        bool escaped = false;
        const auto boxes = WatchBoxes([&] {
            // Catching here keeps a stray exception from unwinding through the box watcher. It is
            // recorded and judged after the watch has ended.
            try {
                unmei::RunGuarded(probe.form.get(), thrower);
            } catch (...) {
                escaped = true;
            }
        });
        QVERIFY(!escaped);
        VerifyWarning(boxes, cause);
    }

    // The counterpart to the errors: the guard must run the command it is given and add no box of
    // its own.
    void aCommandWithoutErrorShowsNoWarning() {
        FormProbe probe;
        bool ran = false;
        const auto boxes =
            WatchBoxes([&] { unmei::RunGuarded(probe.form.get(), [&] { ran = true; }); });
        QVERIFY(ran);
        QVERIFY(boxes.empty());
    }
};

QTEST_MAIN(ErrorFlowsTest)
#include "error_flows_test.moc"
