// SPDX-License-Identifier: MIT
// Falling back to a smaller font when the desktop's font is too large for the fixed layout.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "application_setup.h"
#include "caption_fit.h"

namespace {

const std::vector<unmei::Caption> kCaptions = {
    {QStringLiteral("生年月日(yyyy/mm/dd)"), {161, 17}},
    {QStringLiteral("運命数"), {41, 17}},
    {QStringLiteral("メッセージ"), {81, 17}},
    {QStringLiteral("計算"), unmei::ButtonCaptionBox({41, 17})},
    {QStringLiteral("クリップボードへ"), unmei::ButtonCaptionBox({105, 25})},
};

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void aFontThatFitsStaysAsItIs() {
        QFont font = QApplication::font();
        font.setPointSizeF(8);
        QVERIFY(unmei::CaptionsFit(font, kCaptions));
        QCOMPARE(unmei::FittingFont(font, kCaptions), font);
    }

    void aTooLargeFontShrinksUntilEveryCaptionFits_data() {
        QTest::addColumn<qreal>("desktopSize");
        // Half-point sizes too: from whole points alone, a step of one point would look right
        // whenever the largest fitting size happens to be a whole one.
        QTest::newRow("12 pt") << 12.0;
        QTest::newRow("12.5 pt") << 12.5;
        QTest::newRow("16 pt") << 16.0;
        QTest::newRow("16.5 pt") << 16.5;
        QTest::newRow("28 pt") << 28.0;
    }
    void aTooLargeFontShrinksUntilEveryCaptionFits() {
        QFETCH(qreal, desktopSize);
        QFont font = QApplication::font();
        font.setPointSizeF(desktopSize);
        QVERIFY(!unmei::CaptionsFit(font, kCaptions));
        const QFont fitted = unmei::FittingFont(font, kCaptions);
        QVERIFY(unmei::CaptionsFit(fitted, kCaptions));
        QVERIFY(fitted.pointSizeF() < desktopSize);
        QCOMPARE(fitted.families(), font.families());
        QFont oneStepLarger = fitted;
        oneStepLarger.setPointSizeF(fitted.pointSizeF() + 0.5);
        QVERIFY(!unmei::CaptionsFit(oneStepLarger, kCaptions));
    }

    // A caption at 9 pt in a control as large as it is plus the spare pixels of each row; a push
    // button's caption keeps clear of its side borders, two pixels each.
    void aCaptionFitsUpToTheEdgesOfItsRoomAndNoFurther_data() {
        QTest::addColumn<bool>("button");
        QTest::addColumn<int>("spareWidth");
        QTest::addColumn<int>("spareHeight");
        QTest::addColumn<bool>("fits");
        QTest::newRow("label: exactly as large") << false << 0 << 0 << true;
        QTest::newRow("label: a pixel to spare each way") << false << 1 << 1 << true;
        QTest::newRow("label: a pixel too narrow") << false << -1 << 0 << false;
        QTest::newRow("label: a pixel too low") << false << 0 << -1 << false;
        QTest::newRow("button: exactly its room inside the borders") << true << 4 << 0 << true;
        QTest::newRow("button: touching one border") << true << 3 << 0 << false;
        QTest::newRow("button: over both borders") << true << 0 << 0 << false;
        QTest::newRow("button: a pixel too low") << true << 4 << -1 << false;
    }
    void aCaptionFitsUpToTheEdgesOfItsRoomAndNoFurther() {
        QFETCH(bool, button);
        QFETCH(int, spareWidth);
        QFETCH(int, spareHeight);
        QFETCH(bool, fits);
        QFont font = QApplication::font();
        font.setPointSizeF(9);
        const QString caption = QStringLiteral("運命数");
        const QFontMetrics metrics(font);
        const QSize control(metrics.horizontalAdvance(caption) + spareWidth,
                            metrics.height() + spareHeight);
        const QSize box = button ? unmei::ButtonCaptionBox(control) : control;
        QCOMPARE(unmei::CaptionsFit(font, {{caption, box}}), fits);
        // One caption that does not fit is enough.
        const unmei::Caption roomy = {caption, QSize(500, 100)};
        QCOMPARE(unmei::CaptionsFit(font, {roomy, {caption, box}}), fits);
        const QFont fitted = unmei::FittingFont(font, {{caption, box}});
        if (fits) {
            QCOMPARE(fitted.pointSizeF(), 9.0);
        } else {
            QVERIFY(fitted.pointSizeF() <= 8.5);
            QVERIFY(unmei::CaptionsFit(fitted, {{caption, box}}));
        }
    }

    // Captions that fill their boxes exactly at 9 pt, and a desktop font at 9 pt or a step or
    // more above: the fitting size is 9 pt itself, not the step below it.
    void theFittingSizeIsTheOneWhereTheCaptionsJustFit_data() {
        QTest::addColumn<qreal>("desktopSize");
        QTest::newRow("9 pt") << 9.0;
        QTest::newRow("half a point over") << 9.5;
        QTest::newRow("a point over") << 10.0;
        QTest::newRow("three and a half points over") << 12.5;
    }
    void theFittingSizeIsTheOneWhereTheCaptionsJustFit() {
        QFETCH(qreal, desktopSize);
        QFont nine = QApplication::font();
        nine.setPointSizeF(9);
        const QFontMetrics metrics(nine);
        std::vector<unmei::Caption> exact;
        exact.reserve(kCaptions.size());
        for (const unmei::Caption& caption : kCaptions) {
            exact.push_back(
                {caption.text, QSize(metrics.horizontalAdvance(caption.text), metrics.height())});
        }
        QFont halfOver = nine;
        halfOver.setPointSizeF(9.5);
        QVERIFY(!unmei::CaptionsFit(halfOver, exact));
        QFont desktop = nine;
        desktop.setPointSizeF(desktopSize);
        QCOMPARE(unmei::FittingFont(desktop, exact).pointSizeF(), 9.0);
    }

    void aFontNeverShrinksBelowFivePoints() {
        QFont font = QApplication::font();
        font.setPointSizeF(12);
        const std::vector<unmei::Caption> tiny = {{QStringLiteral("運命数"), {2, 2}}};
        QCOMPARE(unmei::FittingFont(font, tiny).pointSizeF(), 5.0);
    }

    void aFontSizedInPixelsShrinksInPointsToo() {
        QFont font = QApplication::font();
        font.setPixelSize(40);
        QVERIFY(!unmei::CaptionsFit(font, kCaptions));
        const QFont fitted = unmei::FittingFont(font, kCaptions);
        QVERIFY(unmei::CaptionsFit(fitted, kCaptions));
        QVERIFY(fitted.pointSizeF() > 0);
    }
};

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
