// SPDX-License-Identifier: MIT
// Test helper: sets the application up as unmei does, with the platform and fonts it is started
// with, and prints the application font's families before and after the setup, a line each,
// joined by "|". The setup's notices go to standard error as in unmei.
#include <QApplication>
#include <QFont>
#include <QTextStream>

#include "application_setup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList before = QApplication::font().families();
    unmei::PrepareApplication(app);
    QTextStream out(stdout);
    out << before.join(u'|') << '\n' << QApplication::font().families().join(u'|') << '\n';
    return 0;
}
