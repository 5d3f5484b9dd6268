// SPDX-License-Identifier: MIT
#include "application_setup.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <clocale>
#include <cstring>
#include <utility>

#include "application_info.h"
#include "clipboard_text.h"
#include "ui_texts.h"

namespace unmei {

namespace {

const QStringList kJapaneseFaces = {
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Source Han Sans JP"),
    QStringLiteral("IPAexGothic"),      QStringLiteral("IPAGothic"),
    QStringLiteral("TakaoPGothic"),     QStringLiteral("VL PGothic"),
    QStringLiteral("Yu Gothic UI"),     QStringLiteral("Meiryo UI"),
    QStringLiteral("MS UI Gothic"),
};

void InstallQtJapanese(QApplication& app) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        qWarning().noquote() << texts::kQtJapaneseMissing.toString().arg(folder);
        return;
    }
    QCoreApplication::installTranslator(translator);
}

// The first installed Japanese typeface, or an empty string.
QString InstalledJapaneseFace() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : kJapaneseFaces) {
        if (installed.contains(face)) {
            return face;
        }
    }
    return {};
}

// Puts face in front of the application font's families, unless it stands there already. The
// size stays the desktop's.
void PutFaceInFront(const QString& face) {
    QFont font = QApplication::font();
    QStringList families = font.families();
    if (families.isEmpty()) {
        families.append(font.family());
    }
    if (families.first() == face) {
        return;
    }
    families.removeAll(face);
    families.prepend(face);
    font.setFamilies(families);
    QApplication::setFont(font);
}

// Puts face in front of the application font again each time the application font is set.
class JapaneseFaceKeeper : public QObject {
public:
    JapaneseFaceKeeper(QString face, QApplication* app) : QObject(app), face_(std::move(face)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::ApplicationFontChange) {
            PutFaceInFront(face_);
        }
        return false;
    }

private:
    QString face_;
};

// Puts the first installed Japanese typeface in front of the desktop's default font, so that
// kanji show their Japanese forms whatever the system locale, and again whenever the application
// font is set anew (a platform theme such as qt6ct sets it once the event loop runs, and again
// when the user changes it). Without any font that draws Japanese it says so through qWarning().
void PreferJapaneseFace(QApplication& app) {
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
        qWarning().noquote() << texts::kJapaneseFontMissing.toString();
        return;
    }
    const QString face = InstalledJapaneseFace();
    if (face.isEmpty()) {
        return;
    }
    PutFaceInFront(face);
    const QString keeper = QStringLiteral("JapaneseFaceKeeper");
    if (!app.findChild<QObject*>(keeper, Qt::FindDirectChildrenOnly)) {
        auto* filter = new JapaneseFaceKeeper(face, &app);
        filter->setObjectName(keeper);
        app.installEventFilter(filter);
    }
}

// Qt up to 6.10 shapes text in the language of the C library's character locale (through
// HarfBuzz's default language, taken once at the first text shaped), so under a Chinese locale the
// Japanese face itself draws its kanji in their Chinese forms. The character locale is made
// Japanese where that locale is installed, and otherwise neutral (C.UTF-8), in which the Japanese
// face draws its own forms; a Japanese locale is left as it is.
void ShapeTextAsJapanese() {
#ifndef Q_OS_WIN
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (current != nullptr && std::strncmp(current, "ja", 2) == 0) {
        return;
    }
    if (std::setlocale(LC_CTYPE, "ja_JP.UTF-8") == nullptr) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
#endif
}

}  // namespace

void PrepareApplication(QApplication& app) {
    ShapeTextAsJapanese();
    QApplication::setApplicationName(QStringLiteral("unmei"));
    QApplication::setApplicationVersion(kApplicationVersion.toString());
    QGuiApplication::setDesktopFileName(kDesktopId.toString());
    InstallQtJapanese(app);
    PreferJapaneseFace(app);
    KeepCopiedTextWhole(app);
}

}  // namespace unmei
