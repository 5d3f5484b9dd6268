// SPDX-License-Identifier: MIT
// Whether a control gives its text the room its style and font need, and the largest font for a
// set of controls when the window can grow no further.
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
#include <memory>
#include <vector>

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

// Fusion, but with the top edge of a line edit's frame drawn as some themes hand it to Qt's
// Windows styles when the field is low: a few opaque pixels left of the middle, the rest with a
// colour but an alpha of 0, which is no valid premultiplied pixel (Wine's theme under
// windowsvista); a higher field's edge is opaque.
class InvalidPremultipliedFrameStyle : public QProxyStyle {
public:
    InvalidPremultipliedFrameStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->fillRect(option->rect, Qt::white);
        const QRgb colour = option->state.testFlag(State_HasFocus) ? 0x2878feU : 0xaeaeaeU;
        QImage edge(option->rect.width(), 1, QImage::Format_ARGB32_Premultiplied);
        const int middle = option->rect.width() / 2;
        for (int x = 0; x < edge.width(); ++x) {
            const bool opaque = (x >= middle - 4 && x < middle) || option->rect.height() > 18;
            reinterpret_cast<QRgb*>(edge.scanLine(0))[x] = colour | (opaque ? 0xff000000U : 0U);
        }
        painter->drawImage(option->rect.topLeft(), edge);
    }
};

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    // A control of each kind, alone, in a style, at 9 pt, and at a size.
    void aControlHasRoomOnlyWhereItsStyleDrawsItsTextWhole_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("room");
        QTest::newRow("label as large as its caption") << "Fusion"
                                                       << "label" << QSize(-1, -1) << true;
        QTest::newRow("label half as wide") << "Fusion"
                                            << "label" << QSize(20, -1) << false;
        QTest::newRow("label half as high") << "Fusion"
                                            << "label" << QSize(-1, 8) << false;
        QTest::newRow("Fusion button of the design") << "Fusion"
                                                     << "button" << QSize(41, 17) << true;
        QTest::newRow("Fusion button too low") << "Fusion"
                                               << "button" << QSize(41, 12) << false;
        QTest::newRow("Fusion button too narrow") << "Fusion"
                                                  << "button" << QSize(20, 17) << false;
        // The Windows style's focus rectangle runs through the caption of the design's button.
        QTest::newRow("Windows button of the design") << "Windows"
                                                      << "button" << QSize(41, 17) << false;
        QTest::newRow("Windows button a little higher") << "Windows"
                                                        << "button" << QSize(52, 22) << true;
        QTest::newRow("Fusion field of the design") << "Fusion"
                                                    << "field" << QSize(169, 18) << true;
        QTest::newRow("Fusion field too low") << "Fusion"
                                              << "field" << QSize(169, 13) << false;
        QTest::newRow("Windows field of the design") << "Windows"
                                                     << "field" << QSize(169, 18) << false;
        QTest::newRow("Windows field at its own height") << "Windows"
                                                         << "field" << QSize(169, -1) << true;
        if (QStyleFactory::keys().contains(QStringLiteral("Adwaita"), Qt::CaseInsensitive)) {
            // Adwaita drops the frame and the focus frame of a field this low.
            QTest::newRow("Adwaita field of the design") << "Adwaita"
                                                         << "field" << QSize(169, 18) << false;
            QTest::newRow("Adwaita field at its own height") << "Adwaita"
                                                             << "field" << QSize(169, -1) << true;
        }
    }
    void aControlHasRoomOnlyWhereItsStyleDrawsItsTextWhole() {
        QFETCH(QString, style);
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(bool, room);
        const std::unique_ptr<QStyle> drawing(QStyleFactory::create(style));
        QVERIFY(drawing);
        std::unique_ptr<QWidget> control;
        if (kind == QStringLiteral("label")) {
            control = std::make_unique<QLabel>(QStringLiteral("運命数"));
        } else if (kind == QStringLiteral("button")) {
            control = std::make_unique<QPushButton>(QStringLiteral("計算"));
        } else {
            control = std::make_unique<QLineEdit>();
        }
        control->setStyle(drawing.get());
        control->setFont(NinePoints());
        const QFontMetrics metrics(control->font());
        QSize natural(metrics.horizontalAdvance(QStringLiteral("運命数")), metrics.height());
        if (kind == QStringLiteral("field")) {
            natural = control->sizeHint();
        }
        control->resize(size.width() < 0 ? natural.width() : size.width(),
                        size.height() < 0 ? natural.height() : size.height());
        bool hasRoom = false;
        if (auto* label = qobject_cast<QLabel*>(control.get())) {
            hasRoom = unmei::HasRoom(*label);
        } else if (auto* button = qobject_cast<QPushButton*>(control.get())) {
            hasRoom = unmei::HasRoom(*button);
        } else {
            hasRoom = unmei::HasRoom(*qobject_cast<QLineEdit*>(control.get()));
        }
        QCOMPARE(hasRoom, room);
    }

    // Lowered a pixel at a time, a field without a frame (so that only its text decides) at last
    // cuts the glyphs of a birth date as it paints them itself: from two rows of them cut off,
    // above or below, it has no room (a row less may come from the glyph outlines' rounding).
    void aFieldHasNoRoomWhereItsOwnPaintingCutsADate_data() {
        QTest::addColumn<QString>("style");
        for (const QString& style : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
            QTest::newRow(qPrintable(style)) << style;
        }
    }
    void aFieldHasNoRoomWhereItsOwnPaintingCutsADate() {
        QFETCH(QString, style);
        const std::unique_ptr<QStyle> drawing(QStyleFactory::create(style));
        QLineEdit field;
        field.setStyle(drawing.get());
        field.setFont(NinePoints());
        field.setFrame(false);
        const QString date = QStringLiteral("昭和50年3月21日1975/03/21");
        // How many rows of the field's picture the date's glyphs reach at height.
        const auto rowsInked = [&](int height) {
            field.resize(400, height);
            field.setText(date);
            const QImage with = field.grab().toImage();
            field.clear();
            const QImage without = field.grab().toImage();
            int rows = 0;
            for (int y = 0; y < with.height(); ++y) {
                for (int x = 0; x < with.width(); ++x) {
                    if (with.pixel(x, y) != without.pixel(x, y)) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        const int line = QFontMetrics(field.font()).height();
        const int whole = rowsInked(3 * line);
        bool cut = false;
        bool roomy = false;
        for (int height = line + 4; height >= line / 2; --height) {
            const int lost = whole - rowsInked(height);
            const bool room = unmei::HasRoom(field);
            QVERIFY2(lost < 2 || !room,
                     qPrintable(QStringLiteral("%1 rows cut at %2 px").arg(lost).arg(height)));
            cut = cut || lost >= 2;
            roomy = roomy || room;
        }
        QVERIFY(cut);
        QVERIFY(roomy);
    }

    // The answer for a field is the same each time, wherever the pictures it is judged by lie in
    // memory, also when its style hands on pixels that Qt blends differently by their place.
    void aFieldsAnswerDoesNotDependOnWhereItsPicturesLie() {
        InvalidPremultipliedFrameStyle style;
        QLineEdit field;
        field.setStyle(&style);
        field.setFont(NinePoints());
        field.resize(169, 18);
        const bool first = unmei::HasRoom(field);
        // Blocks of about a picture's size, kept, so that each next picture lies elsewhere.
        std::vector<std::vector<char>> heap;
        for (int i = 1; i <= 32; ++i) {
            heap.emplace_back(std::size_t(12000 + 16 * i));
            QCOMPARE(unmei::HasRoom(field), first);
        }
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
