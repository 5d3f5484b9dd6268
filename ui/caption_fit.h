// SPDX-License-Identifier: MIT
// Choosing a font in which every caption fits its control.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

namespace unmei {

// The room a push button of buttonSize leaves for its caption: all of it but its side borders.
QSize ButtonCaptionBox(QSize buttonSize);

struct Caption {
    QString text;
    QSize box;  // the control's size; a caption fits when it lies on one line inside it
};

// Whether every caption fits on one line in font.
bool CaptionsFit(const QFont& font, const std::vector<Caption>& captions);

// font itself when the captions fit; otherwise the largest smaller size of it, in half points,
// in which they do.
QFont FittingFont(const QFont& font, const std::vector<Caption>& captions);

}  // namespace unmei
