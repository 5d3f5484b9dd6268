// SPDX-License-Identifier: MIT
// Test helper: a style with huge margins, Fusion with the area for a button's caption and a line
// edit's text margin pixels smaller on every side.
#pragma once

#include <QProxyStyle>
#include <QRect>
#include <QStyleFactory>

namespace unmei::testing {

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

}  // namespace unmei::testing
