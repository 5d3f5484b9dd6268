#include "application_setup.h"

#include <QApplication>

#include "japanese_setup.h"

namespace unmei {

void PrepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("unmei"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    InstallQtJapanese(app);
    PreferJapaneseFace(app);
}

}  // namespace unmei
