#include "application_setup.h"

#include <QApplication>

#include "japanese_setup.h"

namespace unmei {

void PrepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("unmei"));
    QApplication::setApplicationVersion(QStringLiteral(UNMEI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(UNMEI_APP_ID));
    InstallQtJapanese(app);
    PreferJapaneseFace();
}

}  // namespace unmei
