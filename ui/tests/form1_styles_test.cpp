// SPDX-License-Identifier: MIT
// The window in each style and desktop font: its design at a scale at which every control has the
// room its style and the font need, the desktop's font size kept, the frame within the work area;
// and a font or style that changes while the window is open.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "application_setup.h"
#include "box_watcher.h"
#include "caption_fit.h"
#include "form1.h"
#include "form1_layout.h"
#include "form_probe.h"
#include "hidden_ink.h"
#include "wide_margins_style.h"

using unmei::testing::FormProbe;
using unmei::testing::HiddenInk;
using unmei::testing::WideMarginsStyle;

namespace {

namespace layout = unmei::layout;

QRect Rect(layout::Area area, double scale) {
    const layout::Area scaled = layout::Scaled(area, scale);
    return {scaled.x, scaled.y, scaled.width, scaled.height};
}

const std::pair<const char*, layout::Area> kControls[] = {
    {"Text1", layout::kText1},       {"Label1", layout::kLabel1}, {"Command1", layout::kCommand1},
    {"Text2", layout::kText2},       {"Label2", layout::kLabel2}, {"Text3", layout::kText3},
    {"Command2", layout::kCommand2}, {"Label3", layout::kLabel3},
};

// The desktop's font at size in points and the style named key, for as long as the guard lives.
auto UseDesktop(const QString& key, qreal size) {
    const QFont font = QApplication::font();
    const QString style = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(key));
    QFont sized = font;
    sized.setPointSizeF(size);
    QApplication::setFont(sized);
    return qScopeGuard([font, style] {
        QApplication::setFont(font);
        QApplication::setStyle(QStyleFactory::create(style));
    });
}

QStringList Styles() {
    QStringList styles = {QStringLiteral("Fusion"), QStringLiteral("Windows")};
    for (const QString& extra : {QStringLiteral("Adwaita"), QStringLiteral("Breeze"),
                                 QStringLiteral("windowsvista"), QStringLiteral("windows11")}) {
        if (QStyleFactory::keys().contains(extra, Qt::CaseInsensitive)) {
            styles.append(extra);
        }
    }
    return styles;
}

// The rows of a table of styles (those of Styles()) by desktop fonts of the given sizes.
void AddStylesAndFonts(std::initializer_list<qreal> sizes) {
    QTest::addColumn<QString>("style");
    QTest::addColumn<qreal>("points");
    const QStringList styles = Styles();
    for (const QString& style : styles) {
        for (const qreal points : sizes) {
            QTest::addRow("%s, %g pt", qPrintable(style), points) << style << points;
        }
    }
}

}  // namespace

class Form1StylesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void theDesignItselfInFusionAtItsDesignFont() {
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 9);
        FormProbe probe;
#ifdef Q_OS_WIN
        if (probe.form->devicePixelRatioF() != 1.0) {
            QSKIP(
                "Windows draws glyphs up to a row away from their metrics at a scale factor: the "
                "window keeps a spare row for them there");
        }
#endif
        QCOMPARE(probe.form->size(), QSize(layout::kClientSize.width, layout::kClientSize.height));
        for (const auto& [name, area] : kControls) {
            QCOMPARE(probe.form->findChild<QWidget*>(QLatin1String(name))->geometry(),
                     Rect(area, 1.0));
        }
        QCOMPARE(probe.form->font().pointSizeF(), 9.0);
    }

    void everyControlHasTheRoomItsStyleAndTheFontNeed_data() {
        AddStylesAndFonts({9.0, 10.0, 11.0, 12.0, 14.0, 16.0});
    }
    void everyControlHasTheRoomItsStyleAndTheFontNeed() {
        QFETCH(QString, style);
        QFETCH(qreal, points);
        const auto desktop = UseDesktop(style, points);
        FormProbe probe;
        QWidget& form = *probe.form;
        const QString size = QStringLiteral("%1x%2").arg(form.width()).arg(form.height());
        qInfo("%s at %g pt: %s", qPrintable(style), points, qPrintable(size));
        // The design's proportions at one scale.
        const double scale = form.width() / double(layout::kClientSize.width);
        const layout::Size client = layout::Scaled(layout::kClientSize, scale);
        QCOMPARE(form.size(), QSize(client.width, client.height));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        for (const auto& [name, area] : kControls) {
            QCOMPARE(form.findChild<QWidget*>(QLatin1String(name))->geometry(), Rect(area, scale));
        }
        // The frame within the work area; the text at the desktop's size unless the window
        // reached the work area's edge, short of the room of its title bar and borders.
        const QRect workArea = form.screen()->availableGeometry();
        QVERIFY2(workArea.contains(form.frameGeometry()), qPrintable(size));
        if (probe.text1->font().pointSizeF() != QApplication::font().pointSizeF()) {
            QVERIFY(probe.text1->font().pointSizeF() < QApplication::font().pointSizeF());
            const int slack = 3 * form.style()->pixelMetric(QStyle::PM_TitleBarHeight);
            QVERIFY2(form.frameGeometry().width() + slack >= workArea.width() ||
                         form.frameGeometry().height() + slack >= workArea.height(),
                     qPrintable(size));
        }
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // A button exactly as large as the room it is said to need shows its whole caption, and
    // where its style draws the focus around the caption, inside that and off its line.
    void aButtonAtTheRoomItNeedsShowsItsCaptionInsideItsFocusFrame_data() {
        AddStylesAndFonts({9.0, 10.0, 11.0, 12.0, 14.0, 16.0});
    }
    void aButtonAtTheRoomItNeedsShowsItsCaptionInsideItsFocusFrame() {
        QFETCH(QString, style);
        QFETCH(qreal, points);
        const auto desktop = UseDesktop(style, points);
        FormProbe probe;
        const qreal ratio = probe.form->devicePixelRatioF();
        if (ratio != std::floor(ratio)) {
            QSKIP(
                "at a fractional scale factor the device rows of a caption follow the button's "
                "place, which the room it needs does not know of");
        }
        for (QPushButton* button : {probe.command1, probe.command2}) {
            button->resize(unmei::NeededRoom(*button));
        }
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // The style may have drawn any control focused, or be in a transition between states,
    // when the window takes its size again (windowsvista animates such changes): the size is
    // the one it takes with no control drawn in another state since.
    void theSizeDoesNotDependOnWhatTheControlsShowedLast_data() {
        QTest::addColumn<QString>("style");
        const QStringList styles = Styles();
        for (const QString& style : styles) {
            QTest::newRow(qPrintable(style)) << style;
        }
    }
    void theSizeDoesNotDependOnWhatTheControlsShowedLast() {
        QFETCH(QString, style);
        const auto desktop = UseDesktop(style, 9);
        FormProbe probe;
        const auto refit = [&] {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(probe.form.get(), &change);
            QCoreApplication::sendPostedEvents(probe.form.get(), QEvent::LayoutRequest);
            return probe.form->size();
        };
        const QSize steady = refit();
        for (QWidget* control : std::initializer_list<QWidget*>{probe.command1, probe.text2,
                                                                probe.command2, probe.text1}) {
            control->setFocus(Qt::TabFocusReason);
            control->repaint();
            QCOMPARE(refit(), steady);
        }
    }

    // The window's size follows from its style, font and screen alone: after the style and the
    // font have changed back and forth while it was open, it is as large as a window opened
    // afresh, and it still holds what was typed and computed.
    // Two statements: clang-format 19 would join a body of one onto the line of its head, 14 not.
    void theSizeAfterChangesBackAndForthIsAFreshWindows_data() {
        const std::initializer_list<qreal> sizes = {9.0, 12.0};
        AddStylesAndFonts(sizes);
    }
    void theSizeAfterChangesBackAndForthIsAFreshWindows() {
        QFETCH(QString, style);
        QFETCH(qreal, points);
        const auto desktop = UseDesktop(style, points);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        unmei::testing::WatchBoxes([&] { probe.command1->click(); });
        const QString report = probe.text3->report();
        probe.text1->setText(QStringLiteral("2000/01/01"));
        const QFont font = QApplication::font();
        // Qt posts the font's change to each window, and the window its new fit.
        const auto settle = [] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
        };
        // How the window's size differs from a fresh window's; empty where it does not.
        const auto unlikeFresh = [&](const QString& after) {
            const FormProbe fresh;
            const QSize size = fresh.form->size();
            if (probe.form->size() == size) {
                return QString();
            }
            return QStringLiteral("%1x%2 after %3, a fresh window %4x%5")
                .arg(probe.form->width())
                .arg(probe.form->height())
                .arg(after)
                .arg(size.width())
                .arg(size.height());
        };
        QString unlike = unlikeFresh(QStringLiteral("nothing"));
        QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        const QStringList others = Styles();
        for (const QString& other : others) {
            QApplication::setStyle(QStyleFactory::create(other));
            settle();
            QApplication::setStyle(QStyleFactory::create(style));
            settle();
            unlike = unlikeFresh(other);
            QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        }
        for (const qreal otherPoints : {9.0, 10.0, 14.0}) {
            QFont other = font;
            other.setPointSizeF(otherPoints);
            QApplication::setFont(other);
            settle();
            QApplication::setFont(font);
            settle();
            unlike = unlikeFresh(QStringLiteral("%1 pt").arg(otherPoints));
            QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
        }
        QCOMPARE(probe.text1->text(), QStringLiteral("2000/01/01"));
        QCOMPARE(probe.text2->text(), QStringLiteral("1"));
        QCOMPARE(probe.text3->report(), report);
    }

    // Desktop fonts too large for any work area of the tests (the offscreen screen's 800 x 600,
    // Xvfb's 1280 x 1024 under Wine).
    void aWindowTooLargeForTheWorkAreaStopsAtItsEdgeWithASmallerFont_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<qreal>("points");
        QTest::newRow("Fusion, 48 pt") << QStringLiteral("Fusion") << 48.0;
        QTest::newRow("Windows, 60 pt") << QStringLiteral("Windows") << 60.0;
    }
    void aWindowTooLargeForTheWorkAreaStopsAtItsEdgeWithASmallerFont() {
        QFETCH(QString, style);
        QFETCH(qreal, points);
        const auto desktop = UseDesktop(style, points);
        FormProbe probe;
        QWidget& form = *probe.form;
        const QRect area = form.screen()->availableGeometry();
        QVERIFY(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }));
        QVERIFY(form.width() > area.width() * 3 / 4 || form.height() > area.height() * 3 / 4);
        QVERIFY(probe.text1->font().pointSizeF() < points);
        QVERIFY(probe.text1->font().pointSizeF() >= 5);
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QCOMPARE(probe.text1->font().families(), QApplication::font().families());
        // Where the window system's frame is no larger than the frame estimated from the style's
        // title bar and borders, the window keeps the room of the estimate.
        QStyleOptionTitleBar bar;
        bar.initFrom(&form);
        bar.titleBarFlags = form.windowFlags();
        const int title = form.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &form);
        const int border = form.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const QSize frame = form.frameGeometry().size() - form.size();
        if (frame.width() <= 2 * border && frame.height() <= title + 2 * border) {
            QVERIFY(form.width() + 2 * border <= area.width());
            QVERIFY(form.height() + title + 2 * border <= area.height());
        }

        // The desktop's font made small again: the window takes the font of a window opened at
        // that font.
        QFont small = QApplication::font();
        small.setPointSizeF(9);
        QApplication::setFont(small);
        const FormProbe fresh;
        const auto sameFont = [&] {
            return probe.text1->font().pointSizeF() == fresh.text1->font().pointSizeF();
        };
        if (!QTest::qWaitFor(sameFont)) {
            QCOMPARE(probe.text1->font().pointSizeF(), fresh.text1->font().pointSizeF());
        }
    }

    // A desktop font of 20 points, on every screen of the tests (a laptop's 1366 x 768 among
    // them): the window within the work area, its texts at 20 points where it fits there and
    // smaller where not, and nothing of them hidden.
    void aLargeDesktopFontHidesNothingWithinTheWorkArea_data() {
        QTest::addColumn<QString>("style");
        const QStringList styles = Styles();
        for (const QString& style : styles) {
            QTest::newRow(qPrintable(style)) << style;
        }
    }
    void aLargeDesktopFontHidesNothingWithinTheWorkArea() {
        QFETCH(QString, style);
        const auto desktop = UseDesktop(style, 20);
        FormProbe probe;
        QWidget& form = *probe.form;
        const QRect area = form.screen()->availableGeometry();
        QVERIFY(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }));
        qInfo("%s, %dx%d work area: %dx%d at %g pt", qPrintable(style), area.width(), area.height(),
              form.width(), form.height(), probe.text1->font().pointSizeF());
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // A style that takes wide margins from every side of a button's caption and a field's text,
    // at a desktop font that makes the window reach the work area's edge: the window stays within
    // the work area and nothing of its texts is hidden.
    void aStyleWithWideMarginsHidesNothingWithinTheWorkArea() {
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 16);
        // QApplication owns the style from here on and deletes it when the next one comes.
        QApplication::setStyle(new WideMarginsStyle(12));
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        FormProbe probe;
        QWidget& form = *probe.form;
        const QRect area = form.screen()->availableGeometry();
        QVERIFY(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }));
        qInfo("%dx%d at %g pt", form.width(), form.height(), probe.text1->font().pointSizeF());
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    // A window that would show beyond the work area, as when the window system's frame is larger
    // than the style's, takes its size again once shown.
    void aWindowShownBeyondTheWorkAreaTakesItsSizeAgain() {
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 9);
        unmei::Form1 form;
        const QSize fitted = form.size();
        const QRect area = form.screen()->availableGeometry();
        form.setFixedSize(area.size() + QSize(40, 40));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!QTest::qWaitFor([&] { return form.size() == fitted; })) {
            QCOMPARE(form.size(), fitted);
        }
        QVERIFY(area.contains(form.frameGeometry()));
    }

    // A window that grows with a larger desktop font keeps its middle where it was, as far as the
    // work area lets it.
    void aWindowThatGrowsKeepsItsMiddleWithinTheWorkArea_data() {
        QTest::addColumn<bool>("atRight");
        QTest::addColumn<bool>("atBottom");
        QTest::newRow("in the middle") << false << false;
        QTest::newRow("at the right edge") << true << false;
        QTest::newRow("in the bottom right corner") << true << true;
    }
    void aWindowThatGrowsKeepsItsMiddleWithinTheWorkArea() {
        QFETCH(bool, atRight);
        QFETCH(bool, atBottom);
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 9);
        FormProbe probe;
        QWidget& form = *probe.form;
        const QRect area = form.screen()->availableGeometry();
        QRect frame = form.frameGeometry();
        frame.moveCenter(area.center());
        if (atRight) {
            frame.moveRight(area.right());
        }
        if (atBottom) {
            frame.moveBottom(area.bottom());
        }
        form.move(frame.topLeft());
        if (!QTest::qWaitFor([&] { return form.frameGeometry() == frame; })) {
            QCOMPARE(form.frameGeometry(), frame);
        }
        const QSize before = form.size();

        QFont larger = QApplication::font();
        larger.setPointSizeF(12);
        QApplication::setFont(larger);
        QVERIFY(QTest::qWaitFor([&] { return form.width() > before.width(); }));
        const QRect grown = form.frameGeometry();
        QVERIFY2(area.contains(grown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(grown.x())
                                                      .arg(grown.y())
                                                      .arg(grown.width())
                                                      .arg(grown.height())));
        if (atRight) {
            QCOMPARE(grown.right(), area.right());
        } else {
            QVERIFY(std::abs(grown.center().x() - frame.center().x()) <= 1);
        }
        if (atBottom) {
            QCOMPARE(grown.bottom(), area.bottom());
        } else {
            QVERIFY(std::abs(grown.center().y() - frame.center().y()) <= 1);
        }
    }

    // A caption longer than the design's room for it, in any of the controls that show one: the
    // window grows or its font shrinks until that control too has the room it needs.
    void everyCaptionGetsTheRoomItNeeds_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Label1", "Label2", "Label3", "Command1", "Command2"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void everyCaptionGetsTheRoomItNeeds() {
        QFETCH(QString, name);
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 9);
        FormProbe probe;
        QWidget* control = probe.form->findChild<QWidget*>(name);
        QVERIFY(control);
        auto* label = qobject_cast<QLabel*>(control);
        auto* button = qobject_cast<QPushButton*>(control);
        const QString caption = label ? label->text() : button->text();
        label ? label->setText(caption + caption) : button->setText(caption + caption);
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(probe.form.get(), &change);
        QCoreApplication::sendPostedEvents(probe.form.get(), QEvent::LayoutRequest);
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
    }

    void aFontOrStyleChangedWhileOpenRelaysTheWindowAndKeepsWhatWasTyped() {
        const auto desktop = UseDesktop(QStringLiteral("Fusion"), 9);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        unmei::testing::WatchBoxes([&] { probe.command1->click(); });
        const QString report = probe.text3->report();
        probe.text1->setText(QStringLiteral("2000/01/01"));
        probe.text1->setCursorPosition(4);
        const QSize before = probe.form->size();

        QFont larger = QApplication::font();
        larger.setFamilies({QStringLiteral("DejaVu Sans")});
        larger.setPointSizeF(10);
        QApplication::setFont(larger);
        QVERIFY(QTest::qWaitFor([&] { return probe.form->width() > before.width(); }));
        QCOMPARE(QApplication::font().families().first(), QStringLiteral("Noto Sans CJK JP"));
        QCOMPARE(probe.text1->font().pointSizeF(), 10.0);

        // The Windows style's focus rectangle needs higher buttons than Fusion.
        const QSize inFusion = probe.form->size();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QVERIFY(QTest::qWaitFor([&] { return probe.form->size() != inFusion; }));
        const QString hidden = HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QVERIFY(probe.form->screen()->availableGeometry().contains(probe.form->frameGeometry()));

        QCOMPARE(probe.text1->text(), QStringLiteral("2000/01/01"));
        QCOMPARE(probe.text1->cursorPosition(), 4);
        QCOMPARE(probe.text2->text(), QStringLiteral("1"));
        QCOMPARE(probe.text3->report(), report);
        QCOMPARE(QApplication::focusWidget(), probe.text1);
    }

    // Each box, one of each title, is wide enough for a title bar of its width to show the whole
    // title in the title bar's font, in the room the style leaves beside the title bar's buttons.
    void aBoxHasRoomForItsTitle_data() {
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<qreal>("titleScale");
        QTest::addColumn<int>("box");
        struct Desktop {
            const char* name;
            QString style;
            qreal points;
            qreal titleScale;
        };
        // The Windows style's title bar buttons grow with the font.
        const Desktop desktops[] = {
            {"Fusion, 9 pt", QStringLiteral("Fusion"), 9.0, 1.0},
            {"Fusion, 9 pt, a title font twice as large", QStringLiteral("Fusion"), 9.0, 2.0},
            {"Windows, 24 pt", QStringLiteral("Windows"), 24.0, 1.0},
            {"Windows, 24 pt, a title font two fifths larger", QStringLiteral("Windows"), 24.0,
             1.4},
        };
        const char* const boxes[] = {"the window's title", "copied", "compute first"};
        for (const Desktop& desktop : desktops) {
            for (int box = 0; box < 3; ++box) {
                QTest::addRow("%s, %s", desktop.name, boxes[box])
                    << desktop.style << desktop.points << desktop.titleScale << box;
            }
        }
    }
    void aBoxHasRoomForItsTitle() {
        QFETCH(QString, styleName);
        QFETCH(qreal, points);
        QFETCH(qreal, titleScale);
        const auto desktop = UseDesktop(styleName, points);
        const QFont desktopTitle = QApplication::font("QMdiSubWindowTitleBar");
        const auto restore = qScopeGuard(
            [desktopTitle] { QApplication::setFont(desktopTitle, "QMdiSubWindowTitleBar"); });
        QFont titleFont = desktopTitle;
        titleFont.setPointSizeF(desktopTitle.pointSizeF() * titleScale);
        QApplication::setFont(titleFont, "QMdiSubWindowTitleBar");
        QFETCH(int, box);
        FormProbe probe;
        const auto boxes = unmei::testing::WatchBoxes([&] {
            switch (box) {
                case 0:
                    probe.command1->click();
                    break;
                case 1:
                    probe.text1->setText(QStringLiteral("1975/03/21"));
                    probe.command1->click();
                    probe.command2->click();
                    break;
                default:
                    probe.command2->click();
                    break;
            }
        });
        QCOMPARE(boxes.size(), 1U);
        QStyleOptionTitleBar bar;
        bar.initFrom(probe.form.get());
        bar.titleBarFlags =
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        bar.titleBarState = 0;
        bar.text = boxes[0].title;
        const QStyle* style = QApplication::style();
        bar.rect = QRect(0, 0, boxes[0].frame.width(),
                         style->pixelMetric(QStyle::PM_TitleBarHeight, &bar));
        const QRect label =
            style->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel);
        const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
        if (titleMetrics.horizontalAdvance(boxes[0].title) + 4 * bar.rect.height() >
            probe.form->screen()->availableGeometry().width()) {
            QSKIP("a box with room for this title would be wider than the screen");
        }
        QVERIFY2(label.width() >= titleMetrics.horizontalAdvance(boxes[0].title),
                 qPrintable(QStringLiteral("%1 px for the title in a box %2 px wide")
                                .arg(label.width())
                                .arg(boxes[0].frame.width())));
    }
};

QTEST_MAIN(Form1StylesTest)
#include "form1_styles_test.moc"
