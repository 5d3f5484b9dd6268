// SPDX-License-Identifier: MIT
// Every message box the user can meet, each made to appear as the user makes it (or, for an error
// no input can cause, as the error escaping a command), its text compared in full: every
// character, each CR LF and the limits it states. The texts are written out here, not taken
// from the program, so that a changed character anywhere in one shows.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "application_setup.h"
#include "box_watcher.h"
#include "form1.h"
#include "form_probe.h"
#include "fortune.h"

using unmei::testing::FormProbe;
using unmei::testing::SeenBox;
using unmei::testing::WatchBoxes;

namespace {

// Makes the message appear in a fresh window.
using Trigger = std::function<void(FormProbe&)>;

// Goes through the clipboard and Ctrl+V as a user would. Selecting everything first makes the
// paste replace the field's old text. The clipboard keeps the pasted text afterwards.
void Paste(FormProbe& probe, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    probe.text1->setFocus();
    probe.text1->selectAll();
    QTest::keyClick(probe.text1, Qt::Key_V, Qt::ControlModifier);
}

// The text is captured by value, because the trigger is stored in the test table and runs long
// after this function has returned.
Trigger Compute(const QString& text) {
    return [text](FormProbe& probe) {
        Paste(probe, text);
        probe.command1->click();
    };
}

// Keeping the error's own type as the template parameter means that the throw raises exactly that
// type, not a sliced base class, so RunGuarded can tell the errors apart.
template <typename Error>
Trigger Escaping(Error error) {
    return [error](FormProbe& probe) { unmei::RunGuarded(probe.form.get(), [&] { throw error; }); };
}

// The title of the warnings and of the box for missing digits; the two information boxes have
// titles of their own.
const QString kWindowTitle = QStringLiteral("ピタゴラスの数命術／運命定理");

}  // namespace

// Qt's test table stores its cells as meta types, so the function type has to be declared as one
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Trigger)

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void eachBoxShowsItsWholeText_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QMessageBox::Icon>("icon");

        QTest::newRow("no digit to count")
            << Compute(QStringLiteral("abc")) << QStringLiteral("正しい値を入力して下さい！")
            << kWindowTitle << QMessageBox::NoIcon;
        // A report has to be computed before it can be copied, so both buttons are pressed in
        // turn.
        QTest::newRow("copied") << Trigger([](FormProbe& probe) {
            probe.text1->setText(QStringLiteral("1975/03/21"));
            probe.command1->click();
            probe.command2->click();
        }) << QStringLiteral("クリップボードに転送しました！\r\nメモ帳などに貼り付けてくださいね！")
                                << QStringLiteral("お知らせ") << QMessageBox::Information;
        QTest::newRow("copy before any report")
            << Trigger([](FormProbe& probe) { probe.command2->click(); })
            << QStringLiteral(
                   "生年月日を入れ、計算ボタンを押して、\r\n"
                   "ピタゴラスの数命術の結果を表示してください。")
            << QStringLiteral("計算しておくれ～") << QMessageBox::Information;

        // The warnings about errors that no command handles.
        QTest::newRow("32,768 units") << Compute(QString(32768, QLatin1Char('a')))
                                      << QStringLiteral(
                                             "生年月日の文字列が長すぎて計算できません（32,"
                                             "767文字まで）。\r\n画面の内容は変えていません。"
                                             "文字列を短くして、もう一度計算してください。")
                                      << kWindowTitle << QMessageBox::Warning;
        // 3641 × 9 = 32,769, while 3640 nines give 32,760 and stay within the limit. The text is
        // far shorter than 32,767 units, so the length warning cannot come first.
        QTest::newRow("a digit total of 32,769") << Compute(QString(3641, QLatin1Char('9')))
                                                 << QStringLiteral(
                                                        "生年月日の数字の合計が大きすぎて計算でき"
                                                        "ません（32,767まで）。\r\n画面の内容は変え"
                                                        "ていません。数字を減らして、もう一度計算"
                                                        "してください。")
                                                 << kWindowTitle << QMessageBox::Warning;
        // The error is thrown by hand with the number 23, which must not appear in the box: the
        // expected text names no number.
        QTest::newRow("no reading for the number")
            << Escaping(fortune::SubscriptOutOfRangeError(23))
            << QStringLiteral(
                   "運命数に当たる占いの文章が見つからず、計算を続けられませんでした。\r\n"
                   "画面の内容は変えていません。別の生年月日で計算してください。")
            << kWindowTitle << QMessageBox::Warning;
        QTest::newRow("the clipboard took another text")
            << Escaping(unmei::ClipboardError())
            << QStringLiteral(
                   "クリップボードに転送できませんでした。\r\n"
                   "画面の内容は変えていません。もう一度「クリップボードへ」を押してください。")
            << kWindowTitle << QMessageBox::Warning;
        QTest::newRow("out of memory")
            << Escaping(std::bad_alloc())
            << QStringLiteral(
                   "メモリが足りず、処理を続けられませんでした。\r\n"
                   "画面の内容は変えていません。ほかのプログラムを閉じてから、"
                   "もう一度試してください。")
            << kWindowTitle << QMessageBox::Warning;
        // Stands for errors without a warning of their own. The exception's message,
        // \"unexpected\", is not part of the text the user sees.
        QTest::newRow("any other error")
            << Escaping(std::logic_error("unexpected"))
            << QStringLiteral(
                   "思いがけないエラーが起きて、処理を続けられませんでした。\r\n"
                   "画面の内容は変えていません。もう一度試してください。")
            << kWindowTitle << QMessageBox::Warning;
    }
    void eachBoxShowsItsWholeText() {
        QFETCH(Trigger, trigger);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QMessageBox::Icon, icon);
        // Each row gets a window of its own, so no report from an earlier row is left; the row
        // that copies before any report depends on this.
        FormProbe probe;
        // The trigger runs inside WatchBoxes, which returns the boxes it saw.
        std::vector<SeenBox> boxes = WatchBoxes([&] { trigger(probe); });
        // Without a box, back() on the empty vector would be undefined; a failed QVERIFY leaves
        // the function before that.
        QVERIFY(!boxes.empty());
        // If several boxes appear, the last one is compared.
        const SeenBox& box = boxes.back();
        QCOMPARE(box.text, text);
        unmei::testing::VerifyBox(box, icon, title);
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
