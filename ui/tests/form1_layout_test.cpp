// SPDX-License-Identifier: MIT
// The main window's appearance: geometry, flags, focus order, fields, fonts and Qt's Japanese.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

#include "application_setup.h"
#include "box_watcher.h"
#include "form1_layout.h"
#include "form_probe.h"
#include "input_barrier.h"
#include "kanji_forms.h"

using unmei::testing::FormProbe;
using unmei::testing::WatchBoxes;

namespace {

// The scale at which the window shows its design in the style and font of the run: 1 under
// Fusion at 9 pt, larger in styles that need more room (the Windows styles under Wine).
double LayoutScale(const QWidget& form) {
    // The cast keeps the division from being one of integers, which would turn a window one and a
    // half times as wide as the design into scale 1 instead of 1.5.
    return form.width() / static_cast<double>(unmei::layout::kClientSize.width);
}

// A rectangle of the design at scale.
QRect Scaled(const QRect& design, double scale) {
    // The layout's own function does the scaling, so that the expected rectangle is rounded by its
    // rules and not by a second set kept in the test.
    const unmei::layout::Area area =
        unmei::layout::Scaled({design.x(), design.y(), design.width(), design.height()}, scale);
    return {area.x, area.y, area.width, area.height};
}

// The factor between Qt's logical pixels and the pixels of a grabbed image, taken from the
// environment of the run. An unset or empty variable counts as 1.
qreal ExpectedScale() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

}  // namespace

// Tests that need a window build a FormProbe of their own and reach the controls through its
// pointers or by object name. Positions are given in units of the design and scaled before use, so
// that the same numbers hold in any style. Actions that may open a modal box run inside
// WatchBoxes, which closes the box; otherwise the test would wait for a user.
class Form1LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, before the other tests, so the application is prepared before
    // the first window is built.
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void controlSitsAtItsRectangle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("caption");
        // The fields have an empty caption in this table, and it is not compared: the test looks
        // at captions of labels and buttons only.
        QTest::newRow("Text1") << "Text1" << QRect(16, 24, 169, 18) << QString();
        QTest::newRow("Label1") << "Label1" << QRect(16, 8, 161, 17)
                                << QStringLiteral("生年月日(yyyy/mm/dd)");
        QTest::newRow("Command1") << "Command1" << QRect(192, 24, 41, 17) << QStringLiteral("計算");
        QTest::newRow("Text2") << "Text2" << QRect(240, 24, 41, 18) << QString();
        QTest::newRow("Label2") << "Label2" << QRect(240, 8, 41, 17) << QStringLiteral("運命数");
        QTest::newRow("Text3") << "Text3" << QRect(16, 64, 265, 129) << QString();
        QTest::newRow("Command2") << "Command2" << QRect(104, 200, 105, 25)
                                  << QStringLiteral("クリップボードへ");
        QTest::newRow("Label3") << "Label3" << QRect(16, 48, 81, 17)
                                << QStringLiteral("メッセージ");
    }
    void controlSitsAtItsRectangle() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, caption);
        FormProbe probe;
        auto* control = probe.form->findChild<QWidget*>(name);
        QVERIFY(control);
        // geometry() is relative to the parent, so the comparison with the design below holds only
        // for a direct child of the window.
        QCOMPARE(control->parentWidget(), probe.form.get());
        QCOMPARE(control->geometry(), Scaled(rect, LayoutScale(*probe.form)));
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            // Only the bit for the left is tested, because the alignment also carries a vertical
            // part.
            QVERIFY(label->alignment() & Qt::AlignLeft);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
        }
    }

    // Label1 takes the design's rows 8 to 24 and Text1 begins at row 24, so both cover row 24.
    // Label3 (rows 48 to 64) and Text3 (from row 64) meet in the same way. What lies on top there
    // depends on the stacking order of the controls.
    void fieldIsDrawnOverTheLabelRowItOverlaps_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QPoint>("sharedPixel");
        QTest::newRow("Text1 over Label1") << "Text1" << QPoint(40, 24);
        QTest::newRow("Text2 over Label2") << "Text2" << QPoint(260, 24);
        QTest::newRow("Text3 over Label3") << "Text3" << QPoint(40, 64);
    }
    void fieldIsDrawnOverTheLabelRowItOverlaps() {
        QFETCH(QString, field);
        QFETCH(QPoint, sharedPixel);
        FormProbe probe;
        // The row where the field begins, which the label's lowest row shares at every scale.
        const QWidget* fieldWidget = probe.form->findChild<QWidget*>(field);
        QVERIFY(fieldWidget);
        const QPoint shared(qRound(sharedPixel.x() * LayoutScale(*probe.form)),
                            fieldWidget->geometry().top());
        // childAt() returns the innermost widget, which may be a part inside the field such as a
        // viewport, so the loop climbs to the window's direct child. Where no widget lies, top is
        // null and the comparison below fails with an empty name.
        QWidget* top = probe.form->childAt(shared);
        while (top && top->parentWidget() != probe.form.get()) {
            top = top->parentWidget();
        }
        QCOMPARE(top != nullptr ? top->objectName() : QString(), field);
    }

    // The window manager's buttons follow from the window's hints, which the end-to-end test of
    // the real program reads back from the X server.
    void windowIsAFixedSizeTopLevelWithItsTitleAndIcon() {
        FormProbe probe;
        QWidget& form = *probe.form;
        QVERIFY(form.isWindow());
        // A QDialog would close itself on Esc, which enterAndEscapeStartNothingWhereverTheFocusIs
        // rules out.
        QVERIFY(!qobject_cast<QDialog*>(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("ピタゴラスの数命術／運命定理"));
        // Nine characters stand before the slash, so it has index 9. It has to be the full-width
        // one, which is easily mistaken for the ASCII slash.
        QCOMPARE(form.windowTitle().at(9), QChar(0xFF0F));
        const unmei::layout::Size client =
            unmei::layout::Scaled(unmei::layout::kClientSize, LayoutScale(form));
        QCOMPARE(form.size(), QSize(client.width, client.height));
        QCOMPARE(form.minimumSize(), form.size());
        QCOMPARE(form.maximumSize(), form.size());
        // The limits have to reach the native window as well, since the window manager goes by
        // those and not by the widget's.
        QCOMPARE(form.windowHandle()->minimumSize(), form.windowHandle()->maximumSize());
        QVERIFY(!form.windowIcon().isNull());
    }

    // The icon sizes a window manager, a taskbar or a dock asks for at 100 % to 200 % (16, 32
    // and 48 px at each scale, and the large ones of task switchers): each comes from a picture
    // at least that large, never from a smaller one enlarged; the title bar's and the taskbar's
    // at 100 %, 150 % and 200 % are pictures drawn at exactly that size, not shrunk from a larger
    // one; and the largest is a real drawing.
    void windowIconHasASharpPictureForEverySizeUpTo256() {
        FormProbe probe;
        const QIcon icon = probe.form->windowIcon();
        for (const int size : {16, 20, 24, 32, 36, 40, 48, 64, 72, 96, 128, 256}) {
            // actualSize() gives a smaller size than asked when no picture is large enough: with
            // 64 as the largest picture, asking for 72 would give 64. Equality therefore shows
            // that nothing needs enlarging.
            QCOMPARE(icon.actualSize(QSize(size, size)), QSize(size, size));
        }
        for (const int size : {16, 24, 32, 48, 64}) {
            // availableSizes() lists the pictures themselves, so a size that would be shrunk from
            // a larger picture, as 20 or 36 may be, does not count here.
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        }
        // The ratio of 1.0 asks for 256 real pixels, whatever scale factor the run uses.
        const QImage largest = icon.pixmap(QSize(256, 256), 1.0).toImage();
        QCOMPARE(largest.size(), QSize(256, 256));
        // A transparent corner and an opaque centre tell a drawing from an empty picture and from
        // a filled square.
        QCOMPARE(qAlpha(largest.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(largest.pixel(128, 128)), 255);
    }

    // The window's icon is the picture that the program ships for its desktop entry and its
    // program file (data/icons), pixel for pixel at each of the picture's sizes.
    void windowIconIsTheShippedPictureAtEachOfItsSizes() {
        FormProbe probe;
        const QIcon icon = probe.form->windowIcon();
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage shipped = QImage(QStringLiteral(":/shipped/unmei-%1.png").arg(size))
                                       .convertToFormat(QImage::Format_ARGB32);
            // A resource that cannot be loaded gives a null image of size 0 x 0, which fails here
            // and not in the less telling comparison of pixels.
            QCOMPARE(shipped.size(), QSize(size, size));
            // Both images are brought to one format first, because QImage's comparison also takes
            // the format into account.
            QCOMPARE(icon.pixmap(QSize(size, size), 1.0)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                     shipped);
        }
    }

    void windowOpensInTheMiddleOfTheScreen() {
        FormProbe probe;
        const QRect screen = probe.form->screen()->availableGeometry();
        // The frame is measured, not the client area, against the part of the screen that panels
        // leave free.
        const QPoint offset = probe.form->frameGeometry().center() - screen.center();
#ifdef Q_OS_WIN
        // With Abort, the expected failure ends the test at the next check. Should that check pass
        // on Windows after all, Qt Test reports the unexpected pass as a failure.
        QEXPECT_FAIL("",
                     "on Windows the window is placed before its frame exists: its client area is "
                     "centred, and the frame sits half a title bar higher",
                     Abort);
#endif
        // One pixel in one direction is allowed for the rounding of halves: an offset of 1,0
        // passes and one of 1,1 does not.
        QVERIFY2(offset.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }

    void startsEmptyWithTheFocusInText1() {
        FormProbe probe;
        QCOMPARE(QApplication::focusWidget(), probe.text1);
        QVERIFY(probe.text1->text().isEmpty());
        QVERIFY(probe.text2->text().isEmpty());
        QVERIFY(probe.text3->report().isEmpty());
    }

    void tabVisitsTheControlsInOrderBothWays() {
        FormProbe probe;
        // Text1 stands at both ends to close the circle. The way forward checks entries 1 to 5;
        // the way back starts from the last entry, where the focus then is, and checks entries 4
        // to 0.
        const QList<QWidget*> order = {probe.text1, probe.command1, probe.text2,
                                       probe.text3, probe.command2, probe.text1};
        // The report gives Text3 something to lose: a Tab that it took as typing instead of moving
        // the focus would show in the last comparison.
        probe.text3->setReport(QStringLiteral("行1\r\n行2\r\n"));
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        for (qsizetype i = order.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        QVERIFY(unmei::testing::WaitUntilInputHandled());
        QCOMPARE(probe.text3->report(), QStringLiteral("行1\r\n行2\r\n"));
    }

    // With a report of 1930/04/05 shown and 1975/03/21 typed, a click on either button would
    // show: 「計算」 changes the number, 「クリップボードへ」 opens its box.
    void enterAndEscapeStartNothingWhereverTheFocusIs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        const std::pair<const char*, Qt::Key> keys[] = {
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Esc", Qt::Key_Escape}};
        // Three keys in five controls make 15 rows. The key is stored as an int and cast back
        // where it is pressed.
        for (const auto& [keyName, key] : keys) {
            for (const char* focus : {"Text1", "Command1", "Text2", "Text3", "Command2"}) {
                QTest::addRow("%s in %s", keyName, focus)
                    << static_cast<int>(key) << QString::fromLatin1(focus);
            }
        }
    }
    void enterAndEscapeStartNothingWhereverTheFocusIs() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1930/04/05"));
        WatchBoxes([&] { probe.command1->click(); });
        const QString report = probe.text3->report();
        // From here on the date typed and the report shown belong to different birthdays, so a
        // calculation started by the key could not go unnoticed.
        probe.text1->setText(QStringLiteral("1975/03/21"));
        auto* target = probe.form->findChild<QWidget*>(focus);
        target->setFocus();
        const auto boxes = WatchBoxes([&] {
            QTest::keyClick(target, static_cast<Qt::Key>(key));
            QVERIFY(unmei::testing::WaitUntilInputHandled());
        });
        QVERIFY(boxes.empty());
        // The digits of 1930/04/05 add up to 22, the number shown. Those of 1975/03/21 add up to
        // 28, then 10, then 1, so a calculation would have replaced the 22 with 1.
        QCOMPARE(probe.text2->text(), QStringLiteral("22"));
        QCOMPARE(probe.text3->report(), report);
        QCOMPARE(probe.text1->text(), QStringLiteral("1975/03/21"));
        // The key must neither move the focus nor, as Esc does in a dialog, close the window.
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(probe.form->isVisible());
    }

    void readOnlyFieldsRefuseTypingButCopyASelection_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("Text2") << "Text2";
        QTest::newRow("Text3") << "Text3";
    }
    void readOnlyFieldsRefuseTypingButCopyASelection() {
        QFETCH(QString, field);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        WatchBoxes([&] { probe.command1->click(); });
        const QString number = probe.text2->text();
        const QString report = probe.text3->report();
        auto* target = probe.form->findChild<QWidget*>(field);
        // Strong focus means that the field can be reached with Tab and with a click, although it
        // takes no typing.
        QCOMPARE(target->focusPolicy(), Qt::StrongFocus);
        target->setFocus();
        QTest::keyClicks(target, "x9");
        QTest::keyClick(target, Qt::Key_Backspace);
        QTest::keyClick(target, Qt::Key_Delete);
        // The clipboard needs a known text, or Ctrl+V would have nothing to insert and prove
        // nothing. It also lets the copy below be told from what was there before.
        QGuiApplication::clipboard()->setText(QStringLiteral("paste"));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(unmei::testing::WaitUntilInputHandled());
        QCOMPARE(probe.text2->text(), number);
        QCOMPARE(probe.text3->report(), report);

        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        if (field == QStringLiteral("Text2")) {
            QCOMPARE(copied, number);
        } else {
            QVERIFY(copied.startsWith(QStringLiteral("生年月日:1975/03/21")));
            // The first line alone has 15 characters, so more than 100 show that the selection
            // reached well beyond it.
            QVERIFY(copied.size() > 100);
        }
    }

    void aPartOfTheReportCanBeSelectedAndCopiedWithTheKeyboard() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        WatchBoxes([&] { probe.command1->click(); });
        probe.text3->setFocus();
        // The caret starts at the very beginning and goes down two rows in the first column, so
        // the selection ends where the third line begins and takes both line breaks with it. The
        // breaks have to arrive as CR LF.
        QTest::keyClick(probe.text3, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(probe.text3, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(probe.text3, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(probe.text3, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("生年月日:1975/03/21\r\n運命数:1\r\n"));
    }

    void readOnlyFieldsKeepTheEditableColours() {
        FormProbe probe;
        const QImage form = probe.form->grab().toImage();
        const qreal scale = ExpectedScale() * LayoutScale(*probe.form);
        // A point of the design becomes a pixel of the image: with QT_SCALE_FACTOR at 2 and a
        // layout scale of 1, (100, 33) is read at (200, 66).
        const auto pixel = [&](QPoint p) { return form.pixel((QPointF(p) * scale).toPoint()); };
        // The three points lie inside Text1, Text2 and Text3, which are still empty, so no glyph
        // is in the way. The point (5, 5) lies outside every control; it has to differ, or a
        // window in one colour would pass.
        const QRgb editable = pixel(QPoint(100, 33));
        QCOMPARE(pixel(QPoint(260, 33)), editable);
        QCOMPARE(pixel(QPoint(100, 120)), editable);
        QVERIFY(editable != pixel(QPoint(5, 5)));
    }

    void text3WrapsAndScrollsVertically() {
        FormProbe probe;
        QScrollBar* bar = probe.text3->verticalScrollBar();
        // The bar has to be there even while the report is empty.
        QVERIFY(bar->isVisible());
        QString longLines;
        for (int line = 0; line < 40; ++line) {
            longLines +=
                QString::number(line) + QString(60, QChar(0x904B)) + QStringLiteral("\r\n");
        }
        probe.text3->setReport(longLines);
        QVERIFY(bar->isVisible());
        QVERIFY(!probe.text3->horizontalScrollBar()->isVisible());
        QCOMPARE(probe.text3->horizontalScrollBar()->maximum(), 0);
        const auto lineAt = [&](QPoint viewportPoint) {
            // A block is a line of the report, however many rows it wraps onto, so lineAt gives
            // the line's index and not the row's.
            return probe.text3->cursorForPosition(viewportPoint).blockNumber();
        };
        const QRect viewport = probe.text3->viewport()->rect();
        // Each line of 61 characters wraps onto several rows of the field. The field may lay the
        // text out after the event loop has run (seen under Wine).
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 40; }));
        QCOMPARE(lineAt(viewport.topLeft()), 0);
        QVERIFY(lineAt(viewport.bottomLeft()) < 10);

        bar->setValue(bar->maximum());
        QVERIFY(lineAt(viewport.topLeft()) > 30);
        // The lines are numbered 0 to 39, and the CR LF after the last one may begin an empty
        // block 40, hence "at least".
        QVERIFY(lineAt(viewport.bottomLeft()) >= 39);
        // The wrapping is a matter of display and must put no breaks of its own into the report.
        QCOMPARE(probe.text3->report(), longLines);
    }

    void accessibleNamesAreTheCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("Text1") << "Text1" << QStringLiteral("生年月日(yyyy/mm/dd)");
        QTest::newRow("Text2") << "Text2" << QStringLiteral("運命数");
        QTest::newRow("Text3") << "Text3" << QStringLiteral("メッセージ");
        QTest::newRow("Command1") << "Command1" << QStringLiteral("計算");
        QTest::newRow("Command2") << "Command2" << QStringLiteral("クリップボードへ");
    }
    void accessibleNamesAreTheCaptions() {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        FormProbe probe;
        auto* control = probe.form->findChild<QWidget*>(name);
        QCOMPARE(control->accessibleName(), accessibleName);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(control);
        QVERIFY(access);
        // The interface is what a screen reader asks, so the name is checked there as well as in
        // the widget's property.
        QCOMPARE(access->text(QAccessible::Name), accessibleName);
    }

    void applicationCarriesItsVersionAndDesktopId() {
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.unmei.Unmei"));
    }

    void qtOwnTextsAndTheLocaleAreJapanese() {
        FormProbe probe;
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QCOMPARE(QLocale().territory(), QLocale::Japan);
        // The caller owns the menu that createStandardContextMenu() returns.
        std::unique_ptr<QMenu> menu(probe.text1->createStandardContextMenu());
        QStringList entries;
        const QList<QAction*> actions = menu->actions();
        for (const QAction* action : actions) {
            if (!action->isSeparator()) {
                entries.append(action->text());
            }
        }
        // Without this check a menu with no entries would pass the loop below.
        QVERIFY(!entries.isEmpty());
        for (const QString& entry : entries) {
            // Kana and kanji lie above U+3000, while Latin letters and the names of shortcut keys
            // lie below it. One such character is enough, since a Japanese entry may carry a Latin
            // access key.
            const bool hasJapanese = std::any_of(entry.begin(), entry.end(),
                                                 [](QChar c) { return c.unicode() >= 0x3000; });
            QVERIFY2(hasJapanese, qPrintable(entry));
        }
    }

    // The desktop's own font is a Chinese face that has kanji of its own, or a face without
    // any; either way the window draws them in their Japanese forms.
    void kanjiTakeTheirJapaneseFormsWhateverTheSystemLocale_data() {
        QTest::addColumn<QString>("desktopFace");
        QTest::newRow("the desktop's default") << QString();
        QTest::newRow("a Chinese desktop face") << QStringLiteral("Noto Sans CJK SC");
    }
    void kanjiTakeTheirJapaneseFormsWhateverTheSystemLocale() {
        QFETCH(QString, desktopFace);
        if (!unmei::testing::HaveJapaneseAndChineseFaces()) {
            QSKIP("needs fonts-noto-cjk");
        }
        const QFont desktop = QApplication::font();
        // The guard puts the font back on every way out, also when a failed check returns early,
        // so that later tests run with the desktop's font.
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        if (!desktopFace.isEmpty()) {
            QApplication::setFont(QFont(desktopFace, 9));
            // The setup ran in initTestCase with the former font, so it has to run again for the
            // new one, and before the window is built.
            unmei::PrepareApplication(*qApp);
        }
        FormProbe probe;
        const QFont used = probe.form->findChild<QLabel*>(QStringLiteral("Label2"))->font();
        for (const QString& kanji : {QStringLiteral("直"), QStringLiteral("運命")}) {
            const QString unlike = unmei::testing::UnlikeJapaneseForms(kanji, used);
            QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        }
    }

    // Each box opens centred over the window, so that one no wider than the window stays within
    // it. From Qt 6.8 on, Qt draws a box's information icon at 48 pixels where Qt 6.4 had only a
    // 32-pixel image: the 「お知らせ」 box grows from 277 to 293 pixels, the window is 296.
    void boxesOpenCentredOverTheWindow_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<bool>("copy");
        // copy chooses the button: 「計算」 without a date, 「クリップボードへ」 before any calculation, and the
        // same button after one.
        QTest::newRow("no number") << QString() << false;
        QTest::newRow("compute first") << QString() << true;
        QTest::newRow("copied") << QStringLiteral("1975/03/21") << true;
    }
    void boxesOpenCentredOverTheWindow() {
        QFETCH(QString, birthDate);
        QFETCH(bool, copy);
        FormProbe probe;
        // Away from the middle of the screen, where the window opens and a box without an owner.
        const QPoint away = probe.form->screen()->availableGeometry().topLeft() + QPoint(40, 30);
        probe.form->move(away);
        // A window manager may carry out the move later. If it does not come in time, the
        // comparison fails and prints both positions.
        if (!QTest::qWaitFor([&] { return probe.form->frameGeometry().topLeft() == away; })) {
            QCOMPARE(probe.form->frameGeometry().topLeft(), away);
        }
        probe.text1->setText(birthDate);
        if (!birthDate.isEmpty()) {
            probe.command1->click();
        }
        // Only this click is watched, so the count of one leaves out whatever the preparation
        // above did.
        const auto boxes = WatchBoxes([&] { (copy ? probe.command2 : probe.command1)->click(); });
        QCOMPARE(boxes.size(), 1U);
        const QRect window = probe.form->frameGeometry();
        const QRect box = boxes[0].frame;
        const QString where = QStringLiteral("box at %1,%2 %3x%4, window at %5,%6 %7x%8")
                                  .arg(box.x())
                                  .arg(box.y())
                                  .arg(box.width())
                                  .arg(box.height())
                                  .arg(window.x())
                                  .arg(window.y())
                                  .arg(window.width())
                                  .arg(window.height());
#ifdef Q_OS_WIN
        // On Windows (measured under Wine 8 and 10 with Qt 6.8) Qt opens the box 10 to 24 pixels
        // above and left of the window's middle, but over the window, far from where a box
        // without an owner opens.
        QVERIFY2(window.contains(box.center()), qPrintable(where));
#else
        // One pixel each way is allowed for rounding: a box of 293 pixels over a window of 296
        // leaves 3, which can only be split into 1 and 2.
        QVERIFY2(qAbs(box.center().x() - window.center().x()) <= 1 &&
                     qAbs(box.center().y() - window.center().y()) <= 1,
                 qPrintable(where));
        // A box wider than the window cannot stay within it; for such a box the centring is all
        // that is checked.
        if (box.width() <= window.width()) {
            QVERIFY(box.left() >= window.left() && box.right() <= window.right());
        }
#endif
    }

    void closingTheWindowEndsTheProgramAtOnce() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        WatchBoxes([&] { probe.command1->click(); });
        // Both settings are needed for the end of the program: the window has to count for
        // quitting, and the application has to quit when the last such window closes.
        QVERIFY(probe.form->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        // A report is on show at this point, and closing still has to go through without a box
        // that asks first.
        const auto boxes = WatchBoxes([&] { QVERIFY(probe.form->close()); });
        QVERIFY(boxes.empty());
        QVERIFY(!probe.form->isVisible());
    }
};

// The generated main creates the application object that initTestCase prepares. The .moc file is
// included below because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"
