// SPDX-License-Identifier: MIT
#include "application_setup.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "application_info.h"
#include "ui_texts.h"

namespace unmei {

namespace {

// The order is the preference: PreferJapaneseFace takes the first name that the font database
// lists, so an entry has to match an installed family name.
const QStringList kJapaneseFaces = {
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Source Han Sans JP"),
    QStringLiteral("IPAexGothic"),      QStringLiteral("IPAGothic"),
    QStringLiteral("TakaoPGothic"),     QStringLiteral("VL PGothic"),
    QStringLiteral("Yu Gothic UI"),     QStringLiteral("Meiryo UI"),
    QStringLiteral("MS UI Gothic"),
};

void InstallQtJapanese(QApplication& app) {
    // The locale becomes the default before the translation is loaded, so it stays Japanese even
    // when the load below fails.
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt builds the file name from these parts and falls back to shorter ones, such as
    // qtbase_ja_JP.qm and then qtbase_ja.qm.
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        qWarning().noquote() << texts::kQtJapaneseMissing.toString().arg(folder);
        return;
    }
    QCoreApplication::installTranslator(translator);
}

// Puts the first installed Japanese typeface in front of the desktop's default font, so that
// kanji show their Japanese forms whatever the system locale. The size stays the desktop's.
// Without any font that draws Japanese it says so through qWarning().
void PreferJapaneseFace() {
    // This asks for any font with Japanese support, not just the listed faces; with only an
    // unlisted one installed, there is no warning and the font stays unchanged.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
        qWarning().noquote() << texts::kJapaneseFontMissing.toString();
        return;
    }
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : kJapaneseFaces) {
        if (installed.contains(face)) {
            QFont font = QApplication::font();
            QStringList families = font.families();
            // Keeps the desktop's family as a fallback: {"Sans"} becomes {"IPAGothic", "Sans"},
            // whereas an empty list would leave the new face alone.
            if (families.isEmpty()) {
                families.append(font.family());
            }
            families.prepend(face);
            font.setFamilies(families);
            QApplication::setFont(font);
            return;
        }
    }
}

}  // namespace

void PreferXWayland() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // An empty variable counts as unset. Both displays must be offered, since xcb cannot start
    // without an X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
#endif
}

void PrepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("unmei"));
    QApplication::setApplicationVersion(kApplicationVersion.toString());
    QGuiApplication::setDesktopFileName(kDesktopId.toString());
    // Both steps need the live application object, and both merely warn on failure, so startup
    // continues.
    InstallQtJapanese(app);
    PreferJapaneseFace();
}

}  // namespace unmei
