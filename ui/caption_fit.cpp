// SPDX-License-Identifier: MIT
#include "caption_fit.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace unmei {

namespace {

constexpr qreal kSmallestPointSize = 5.0;
constexpr qreal kStep = 0.5;
constexpr int kButtonBorder = 2;

bool Fits(const QFontMetrics& metrics, const Caption& caption) {
    return metrics.horizontalAdvance(caption.text) <= caption.box.width() &&
           metrics.height() <= caption.box.height();
}

}  // namespace

QSize ButtonCaptionBox(QSize buttonSize) {
    return buttonSize - QSize(2 * kButtonBorder, 0);
}

bool CaptionsFit(const QFont& font, const std::vector<Caption>& captions) {
    const QFontMetrics metrics(font);
    for (const Caption& caption : captions) {
        if (!Fits(metrics, caption)) {
            return false;
        }
    }
    return true;
}

QFont FittingFont(const QFont& font, const std::vector<Caption>& captions) {
    QFont candidate = font;
    if (candidate.pointSizeF() <= 0) {
        candidate.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    while (!CaptionsFit(candidate, captions) &&
           candidate.pointSizeF() - kStep >= kSmallestPointSize) {
        candidate.setPointSizeF(candidate.pointSizeF() - kStep);
    }
    return candidate;
}

}  // namespace unmei
