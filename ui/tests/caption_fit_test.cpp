// SPDX-License-Identifier: MIT
// The room a control needs for its text from its style's margins, where a caption goes in its
// label, and the largest font for a set of controls when the window can grow no further.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "application_setup.h"
#include "caption_fit.h"
#include "wide_margins_style.h"

using unmei::testing::WideMarginsStyle;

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

    // A caption stays at the top of its label where its ink, with a spare row at each end, clears
    // the covered rows; otherwise it moves up as far as that needs, and no further than keeps
    // the spare row above its ink.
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
        const int rows = inkTop + ink.height() + 1 + spareRows;
        QCOMPARE(unmei::NeededRoom(label).height(), ink.height() + 2);
        label.resize(300, rows + 5);
        unmei::PlaceCaption(label, rows);
        const int top = label.contentsRect().top() + label.margin();
        QCOMPARE(top, std::max(1 - inkTop, std::min(0, spareRows)));
    }

    // A text whose ink rises above its font's ascent (DejaVu Sans' accents stacked over a letter:
    // the font's ascent is smaller than its ink), in a label, a button and a field given the room
    // they need and placed there: its ink stays whole, inside the field's frame.
    void inkBeyondTheFontsAscentStaysWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("label") << QStringLiteral("label");
        QTest::newRow("field") << QStringLiteral("field");
        QTest::newRow("button") << QStringLiteral("button");
    }
    void inkBeyondTheFontsAscentStaysWhole() {
        QFETCH(QString, kind);
        const QString text = QStringLiteral("\u1EA4\u0301\u0301q");
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9);
        const QFontMetrics metrics(font);
        if (metrics.tightBoundingRect(text).top() >= -metrics.ascent()) {
            QSKIP("no font here whose ink rises above its ascent (DejaVu Sans, fonts-dejavu-core)");
        }
        std::unique_ptr<QWidget> control;
        std::function<void(bool)> show;
        int frame = 0;
        if (kind == QStringLiteral("label")) {
            auto* label = new QLabel;
            control.reset(label);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFont(font);
            label->setText(text);
            const QSize room = unmei::NeededRoom(*label);
            label->resize(room.width() + 4, room.height());
            unmei::PlaceCaption(*label, room.height());
            show = [label, text](bool on) { label->setText(on ? text : QString()); };
        } else if (kind == QStringLiteral("button")) {
            auto* button = new QPushButton(text);
            control.reset(button);
            button->setFont(font);
            button->resize(unmei::NeededRoom(*button));
            show = [button, text](bool on) { button->setText(on ? text : QString()); };
        } else {
            auto* field = new QLineEdit;
            control.reset(field);
            field->setFont(font);
            field->resize(300, 20);
            const QSize room = unmei::NeededRoom(*field, {text});
            field->resize(300, room.height());
            unmei::PlaceText(*field, {text});
            frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            show = [field, text](bool on) { on ? field->setText(text) : field->clear(); };
        }
        show(false);
        const QImage without = control->grab().toImage();
        show(true);
        const QImage with = control->grab().toImage();
        int first = -1;
        int last = -1;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        }
        // The rows the text's ink takes drawn alone.
        QImage alone(400, 8 * metrics.height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 4 * metrics.height()), text);
        painter.end();
        int rows = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixel(x, y) != alone.pixel(0, 0)) {
                    ++rows;
                    break;
                }
            }
        }
        QVERIFY2(first >= frame && last - first + 1 == rows && last < with.height() - frame,
                 qPrintable(QStringLiteral("ink in rows %1 to %2 of %3, %4 rows drawn alone")
                                .arg(first)
                                .arg(last)
                                .arg(with.height())
                                .arg(rows)));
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
