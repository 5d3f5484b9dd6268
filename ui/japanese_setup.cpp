/*
 * Sets up Japanese for the whole application: the default locale, Qt's own translated texts and
 * the font order. The two functions share no state. A missing translation file or typeface leaves
 * the program running with Qt's texts or the desktop's font.
 */
#include "japanese_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <cstdio>

namespace unmei {

namespace {

// The order is the preference: the search stops at the first face that is installed.
const QStringList kJapaneseFaces = {
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Source Han Sans JP"),
    QStringLiteral("IPAexGothic"),      QStringLiteral("IPAGothic"),
    QStringLiteral("TakaoPGothic"),     QStringLiteral("VL PGothic"),
    QStringLiteral("Yu Gothic UI"),     QStringLiteral("Meiryo UI"),
    QStringLiteral("MS UI Gothic"),
};

}  // namespace

void InstallQtJapanese(QApplication& app) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // Set before the translations are looked for, so the locale holds even when they are missing.
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("Qt の日本語訳 (qtbase_ja.qm) が %1 に見つからないため、"
                                    "メニューやボタンの一部が英語で表示されます。"
                                    "qt6-translations-l10n を入れてください。")
                         .arg(folder)
                         .toLocal8Bit()
                         .constData());
        return;
    }
    // The application owns the translator, which must outlive this call for its texts to be found.
    QCoreApplication::installTranslator(translator);
}

void PreferJapaneseFace() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : kJapaneseFaces) {
        if (installed.contains(face)) {
            QFont font = QApplication::font();
            QStringList families = font.families();
            // An empty list would lose the desktop's own face, so it is kept as the fallback
            // behind the Japanese one.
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

}  // namespace unmei
