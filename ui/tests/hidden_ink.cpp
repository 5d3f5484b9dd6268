// SPDX-License-Identifier: MIT
#include "hidden_ink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QtMath>
#include <cstdlib>
#include <functional>

namespace unmei::testing {

namespace {

// The smallest rectangle that holds every pixel in which a and b differ; null when none does.
QRect Differing(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The sizes, in device pixels, of the ink of text drawn alone in black on white in font at the
// pixel ratio, from an origin at each corner of a square of two logical pixels: a glyph's raster
// follows the fraction of a device pixel at which it starts.
QList<QSize> InkAlone(const QFont& font, const QString& text, qreal ratio) {
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    const QSize size(metrics.horizontalAdvance(text) + 4 * line, 4 * line);
    // Opaque, as a window's backing store: some font engines (Windows') smooth glyphs otherwise
    // on a picture that may be transparent.
    QImage blank(size * ratio, QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    QList<QSize> sizes;
    for (const int dx : {0, 1}) {
        for (const int dy : {0, 1}) {
            QImage image = blank;
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(line + dx, 2 * line + dy), text);
            painter.end();
            // A pixel that a glyph's edge covers by a sliver blends into a coloured background
            // unseen: only pixels covered by at least an eighth count.
            QRect ink;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 224) {
                        ink |= QRect(x, y, 1, 1);
                    }
                }
            }
            sizes.append(ink.size());
        }
    }
    return sizes;
}

// A grab of the window once it no longer changes: some styles (windowsvista) fade a control from
// one state to the next.
QImage SteadyGrab(QWidget& form) {
    QImage last = form.grab().toImage();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        QImage next = form.grab().toImage();
        if (next == last || waited.elapsed() > 5000) {
            return next;
        }
        QTest::qWait(50);
        last = form.grab().toImage();
    }
}

// A rectangle of the window's logical pixels in its device pixels.
QRect InDevicePixels(const QRect& area, qreal ratio) {
    return {QPointF(area.topLeft() * ratio).toPoint(),
            QPointF((area.bottomRight() + QPoint(1, 1)) * ratio).toPoint() - QPoint(1, 1)};
}

// The ink of a control's text as the shown window shows it, in the window's device pixels: where
// a grab of the window with the text differs, inside region, from one without it.
QRect InkShown(QWidget& form, const QRect& region, const std::function<void(bool)>& showText) {
    showText(false);
    const QImage without = SteadyGrab(form);
    showText(true);
    return Differing(SteadyGrab(form).copy(region), without.copy(region))
        .translated(region.topLeft());
}

// Where the label shows its caption: its rectangle above the controls drawn over its lower rows.
QRect Uncovered(const QWidget& form, const QLabel& label) {
    QRect shown = label.geometry();
    const QList<QWidget*> others = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* other : others) {
        if (other != &label && other->geometry().intersects(shown) &&
            other->geometry().top() > shown.top()) {
            shown.setBottom(other->geometry().top() - 1);
        }
    }
    return shown;
}

}  // namespace

QString HiddenInk(const FormProbe& probe) {
    QWidget& form = *probe.form;
    QWidget* const focus = QApplication::focusWidget();
    const QString typed = probe.text1->text();
    const int cursor = probe.text1->cursorPosition();
    const auto restore = qScopeGuard([&] {
        probe.text1->setText(typed);
        probe.text1->setCursorPosition(cursor);
        if (focus != nullptr) {
            focus->setFocus(Qt::OtherFocusReason);
        }
    });
    const qreal ratio = form.grab().devicePixelRatio();
    const auto whole = [&](const QWidget& control, const QString& text, const QRect& shown) {
        const QList<QSize> alone = InkAlone(control.font(), text, ratio);
        // Some styles draw more where a caption is (Adwaita: its focus frame follows it), but
        // never less than its whole ink.
        for (const QSize& size : alone) {
            if (shown.width() >= size.width() && shown.height() >= size.height()) {
                return QString();
            }
        }
        return QStringLiteral("%1 shows %2x%3 px of the ink of %4, drawn alone %5x%6 px")
            .arg(control.objectName())
            .arg(shown.width())
            .arg(shown.height())
            .arg(text)
            .arg(alone.first().width())
            .arg(alone.first().height());
    };
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const QString caption = label->text();
        const QRect region = InDevicePixels(Uncovered(form, *label), ratio);
        const QRect shown =
            InkShown(form, region, [&](bool on) { label->setText(on ? caption : QString()); });
        // Ink that stops short of the edges of what shows it (but its left, where the caption
        // starts) is not cut: so it is whole too where a font engine draws it alone otherwise
        // than in the window (Windows').
        const bool clear = shown.top() > region.top() && shown.bottom() < region.bottom() &&
                           shown.right() < region.right();
        QString hidden = clear ? QString() : whole(*label, caption, shown);
        if (!hidden.isEmpty()) {
            hidden += QStringLiteral(" in rows %1 to %2 of the rows %3 to %4 that show it")
                          .arg(shown.top())
                          .arg(shown.bottom())
                          .arg(region.top())
                          .arg(region.bottom());
        }
        if (!hidden.isEmpty()) {
            return hidden;
        }
    }
    for (QPushButton* button : {probe.command1, probe.command2}) {
        const QString caption = button->text();
        const QRect region = InDevicePixels(button->geometry(), ratio);
        // The button without its caption, without and with the focus, and with both.
        button->setText(QString());
        probe.text3->setFocus(Qt::TabFocusReason);
        const QImage unfocused = SteadyGrab(form).copy(region);
        button->setFocus(Qt::TabFocusReason);
        const QImage focused = SteadyGrab(form).copy(region);
        button->setText(caption);
        const QImage shownWhole = SteadyGrab(form).copy(region);
        const QRect shown = Differing(shownWhole, focused).translated(region.topLeft());
        QString hidden = whole(*button, caption, shown);
        // No ink on the line that the style draws for the focus: on a pixel of the line or
        // between two (ink drawn over a dotted line of its own colour leaves a trace only in its
        // gaps). Ink is where a pixel changes by more than an eighth of the range, as in the
        // ink drawn alone.
        const auto line = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < region.width() && y < region.height() &&
                   unfocused.pixel(x, y) != focused.pixel(x, y);
        };
        for (int y = 0; hidden.isEmpty() && y < region.height(); ++y) {
            for (int x = 0; x < region.width(); ++x) {
                const bool ink =
                    std::abs(qGray(focused.pixel(x, y)) - qGray(shownWhole.pixel(x, y))) > 32;
                if (ink && (line(x, y) || (line(x - 1, y) && line(x + 1, y)) ||
                            (line(x, y - 1) && line(x, y + 1)))) {
                    hidden = QStringLiteral(
                                 "%1: the ink of %2 in rows %3 to %4 lies on the focus frame's "
                                 "line at row %5, column %6")
                                 .arg(button->objectName(), caption)
                                 .arg(shown.top())
                                 .arg(shown.bottom())
                                 .arg(region.top() + y)
                                 .arg(region.left() + x);
                    break;
                }
            }
        }
        if (!hidden.isEmpty()) {
            return hidden;
        }
    }
    probe.text3->setFocus(Qt::TabFocusReason);
    // The field's frame: the rows at its edges that the empty field draws otherwise than its
    // inside (down its middle column), but no more than its style's frame width (Breeze draws a
    // thin line and counts its padding as frame).
    QStyleOptionFrame option;
    option.initFrom(probe.text1);
    const int frame = qCeil(
        probe.text1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, probe.text1) *
        ratio);
    const QRect field = InDevicePixels(probe.text1->geometry(), ratio);
    probe.text1->clear();
    const QImage empty = SteadyGrab(form);
    const int middle = field.center().x();
    const QRgb inside = empty.pixel(field.center());
    int above = 0;
    while (above < frame && empty.pixel(middle, field.top() + above) != inside) {
        ++above;
    }
    int below = 0;
    while (below < frame && empty.pixel(middle, field.bottom() - below) != inside) {
        ++below;
    }
    // The date's ink is looked for inside the style's frame width: windowsvista under Wine draws
    // the edge of a field's frame with pixels that Qt blends one way or another by where they
    // lie in memory, so that two paintings of the same frame differ.
    const QRect framed = field.adjusted(0, frame, 0, -frame);
    for (const QString& date :
         {QStringLiteral("1975/03/21"), QStringLiteral("１９７５／０３／２１")}) {
        // Inside the frame only: some styles (windowsvista) draw a field's frame otherwise once
        // it holds text.
        const QRect shown = InkShown(
            form, framed, [&](bool on) { on ? probe.text1->setText(date) : probe.text1->clear(); });
        QString hidden = whole(*probe.text1, date, shown);
        // A clear row between the ink and the frame.
        if (hidden.isEmpty() &&
            (shown.top() <= field.top() + above || shown.bottom() >= field.bottom() - below)) {
            hidden = QStringLiteral(
                         "Text1: the ink of %1 in rows %2 to %3, the field's frame in "
                         "rows %4 to %5 and %6 to %7")
                         .arg(date)
                         .arg(shown.top())
                         .arg(shown.bottom())
                         .arg(field.top())
                         .arg(field.top() + above - 1)
                         .arg(field.bottom() - below + 1)
                         .arg(field.bottom());
        }
        if (!hidden.isEmpty()) {
            return hidden;
        }
    }
    return {};
}

}  // namespace unmei::testing
