// SPDX-License-Identifier: MIT
// The floor that unmei's start-up is measured against: the least Qt Widgets program that shows a
// window with unmei's title and one Japanese label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("運命数"));
    label.setWindowTitle(QStringLiteral("ピタゴラスの数命術／運命定理"));
    label.show();
    return QApplication::exec();
}
