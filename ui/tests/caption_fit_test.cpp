// SPDX-License-Identifier: MIT
// The room a control needs for its text from its style's margins, where a caption goes in its
// label, and the largest font for a set of controls when the window can grow no further.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <algorithm>

#include "application_setup.h"
#include "caption_fit.h"

namespace {

QFont NinePoints() {
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    return font;
}

// Whether the font's line is no taller than height.
auto LineAtMost(int height) {
    return [height](const QFont& font) { return QFontMetrics(font).height() <= height; };
}

// Fusion, with the area for a button's caption and a line edit's text margin pixels smaller on
// every side.
class WideMarginsStyle : public QProxyStyle {
public:
    explicit WideMarginsStyle(int margin)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), margin_(margin) {}

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_PushButtonContents || element == SE_LineEditContents) {
            return rect.adjusted(margin_, margin_, -margin_, -margin_);
        }
        return rect;
    }

private:
    int margin_;
};

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    // The room a control needs grows by what its style takes more from its rectangle.
    void theRoomGrowsWithTheStylesMargins() {
        WideMarginsStyle plain(10);
        WideMarginsStyle wide(30);
        QPushButton button(QStringLiteral("クリップボードへ"));
        QLineEdit field;
        const QStringList dates = {QStringLiteral("1975/03/21")};
        for (QWidget* control : std::initializer_list<QWidget*>{&button, &field}) {
            control->setFont(NinePoints());
            control->resize(200, 100);
        }
        button.setStyle(&plain);
        field.setStyle(&plain);
        const QSize buttonRoom = unmei::NeededRoom(button);
        const QSize fieldRoom = unmei::NeededRoom(field, dates);
        button.setStyle(&wide);
        field.setStyle(&wide);
        QCOMPARE(unmei::NeededRoom(button), buttonRoom + QSize(40, 40));
        QCOMPARE(unmei::NeededRoom(field, dates), fieldRoom + QSize(40, 40));
    }

    // A caption stays at the top of its label where its ink clears the covered rows; otherwise it
    // moves up as far as that needs, and no further than its ink's first row.
    void aCaptionMovesUpOnlyAsFarAsItsInkNeeds_data() {
        QTest::addColumn<int>("spareRows");
        QTest::newRow("room to spare") << 3;
        QTest::newRow("no room to spare") << 0;
        QTest::newRow("too few rows") << -2;
    }
    void aCaptionMovesUpOnlyAsFarAsItsInkNeeds() {
        QFETCH(int, spareRows);
        QLabel label(QStringLiteral("生年月日(yyyy/mm/dd)"));
        label.setFont(NinePoints());
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QFontMetrics metrics(label.font());
        const QRect ink = metrics.tightBoundingRect(label.text());
        const int inkTop = metrics.ascent() + ink.top();
        // A row below the ink, for a fraction of a device pixel, is part of the room it needs.
        const int rows = inkTop + ink.height() + 1 + spareRows;
        label.resize(300, rows + 5);
        unmei::PlaceCaption(label, rows);
        const int top = label.contentsRect().top() + label.margin();
        QCOMPARE(top, std::max(-inkTop, std::min(0, spareRows)));
    }

    void aFontThatFitsStaysAsItIs() {
        const QFont font = NinePoints();
        QCOMPARE(unmei::FittingFont(font, LineAtMost(QFontMetrics(font).height())), font);
    }

    // Half-point sizes too: from whole points alone, a step of one point would look right
    // whenever the largest fitting size happens to be a whole one.
    void aTooLargeFontShrinksToTheLargestHalfPointThatFits_data() {
        QTest::addColumn<qreal>("desktopSize");
        QTest::newRow("12 pt") << 12.0;
        QTest::newRow("12.5 pt") << 12.5;
        QTest::newRow("16.5 pt") << 16.5;
        QTest::newRow("28 pt") << 28.0;
    }
    void aTooLargeFontShrinksToTheLargestHalfPointThatFits() {
        QFETCH(qreal, desktopSize);
        QFont font = QApplication::font();
        font.setPointSizeF(desktopSize);
        const auto fits = LineAtMost(QFontMetrics(NinePoints()).height());
        const QFont fitted = unmei::FittingFont(font, fits);
        QVERIFY(fits(fitted));
        QVERIFY(fitted.pointSizeF() < desktopSize);
        QCOMPARE(fitted.families(), font.families());
        QFont halfAPointLarger = fitted;
        halfAPointLarger.setPointSizeF(fitted.pointSizeF() + 0.5);
        QVERIFY(!fits(halfAPointLarger));
    }

    void aFontNeverShrinksBelowFivePoints() {
        QFont font = QApplication::font();
        font.setPointSizeF(12);
        QCOMPARE(unmei::FittingFont(font, LineAtMost(2)).pointSizeF(), 5.0);
    }

    void aFontSizedInPixelsShrinksInPointsToo() {
        QFont font = QApplication::font();
        font.setPixelSize(40);
        const auto fits = LineAtMost(QFontMetrics(NinePoints()).height());
        const QFont fitted = unmei::FittingFont(font, fits);
        QVERIFY(fits(fitted));
        QVERIFY(fitted.pointSizeF() > 0);
    }
};

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
