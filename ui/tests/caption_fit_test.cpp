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

    void aCaptionFitsExactlyUpToTheEdgesOfItsBox() {
        QFont font = QApplication::font();
        font.setPointSizeF(9);
        const QString caption = QStringLiteral("運命数");
        const QFontMetrics metrics(font);
        const QSize exact(metrics.horizontalAdvance(caption), metrics.height());
        QVERIFY(unmei::CaptionsFit(font, {{caption, exact}}));
        QVERIFY(!unmei::CaptionsFit(font, {{caption, exact - QSize(1, 0)}}));
        QVERIFY(!unmei::CaptionsFit(font, {{caption, exact - QSize(0, 1)}}));
        QVERIFY(!unmei::CaptionsFit(font, {{caption, exact}, {caption, exact - QSize(1, 0)}}));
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
