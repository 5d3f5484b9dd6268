// SPDX-License-Identifier: MIT
#include "window_icon.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <algorithm>

namespace unmei {

namespace {

constexpr QRgb kFrame = qRgb(0x80, 0x80, 0x80);
constexpr QRgb kTitle = qRgb(0x00, 0x00, 0x80);
constexpr QRgb kClient = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kButton = qRgb(0xC0, 0xC0, 0xC0);

void Fill(QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, colour);
    }
}

// The picture at size px: the window's frame, its title bar with a button at its right end and
// its client area, each at whole pixels of that size, transparent around the window.
QImage Drawn(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int left = size / 16;
    const int right = size - size / 16;
    const int top = size / 8;
    const int bottom = size - size / 8;
    const int border = std::max(1, size / 24);
    const int titleBottom = top + border + (size + 3) / 6;
    const int button = titleBottom - top - border - 2;
    // Each from its first pixel up to, not including, its second corner.
    const auto area = [](int x0, int y0, int x1, int y1) {
        return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    };
    Fill(image, area(left, top, right, bottom), kFrame);
    Fill(image, area(left + border, top + border, right - border, titleBottom), kTitle);
    Fill(image, area(left + border, titleBottom, right - border, bottom - border), kClient);
    if (button > 0) {
        const int buttonRight = right - border - 1;
        const int buttonTop = top + border + 1;
        Fill(image, area(buttonRight - button, buttonTop, buttonRight, buttonTop + button),
             kButton);
    }
    return image;
}

}  // namespace

QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(Drawn(size)));
    }
    return icon;
}

}  // namespace unmei
