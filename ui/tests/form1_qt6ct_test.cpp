// SPDX-License-Identifier: MIT
// The window under the qt6ct platform theme, which gives its font as the application starts;
// qt6ct 0.7 (Debian 12) sets it again, twice, once the event loop runs, 0.10 (Debian 13) does not.
// Either way the Japanese face stays in front, the text keeps qt6ct's size and the window grows for
// it, and kanji keep their Japanese forms under the test's Chinese locale. qt6ct reads its settings
// as the application starts, so each run has its own (a Latin-only font at UNMEI_QT6CT_POINTS
// points, as "general" in qt6ct.conf under its own XDG_CONFIG_HOME).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "application_setup.h"
#include "form1_layout.h"
#include "form_probe.h"
#include "hidden_ink.h"
#include "kanji_forms.h"

using unmei::testing::FormProbe;

namespace {

const QString kLatinFace = QStringLiteral("DejaVu Sans");
const QString kJapaneseFace = QStringLiteral("Noto Sans CJK JP");

// The window shown has let the event loop run, in which qt6ct 0.7 sets the application font (a
// queued call of its own); the window then takes its fit again.
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

bool Qt6ctInstalled() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platformthemes/libqt6ct.so"));
}

// qt6ct's settings with the desktop's font at points, in folder/qt6ct/qt6ct.conf.
bool WriteSettings(const QString& folder, qreal points) {
    if (!QDir(folder).mkpath(QStringLiteral("qt6ct"))) {
        return false;
    }
    QFile settings(folder + QStringLiteral("/qt6ct/qt6ct.conf"));
    if (!settings.open(QIODevice::WriteOnly)) {
        return false;
    }
    QFont font(kLatinFace);
    font.setPointSizeF(points);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setPointSizeF(points);
    settings.write(
        QStringLiteral("[Appearance]\nstyle=Fusion\ncustom_palette=false\n"
                       "standard_dialogs=default\n\n[Fonts]\ngeneral=\"%1\"\nfixed=\"%2\"\n")
            .arg(font.toString(), fixed.toString())
            .toUtf8());
    return settings.error() == QFile::NoError;
}

}  // namespace

class Form1Qt6ctTest : public QObject {
    Q_OBJECT

public:
    // Installed after the window's own setup, so that it sees each new application font before
    // the setup puts the Japanese face in front again.
    explicit Form1Qt6ctTest(qreal points) : points_(points) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange &&
            QApplication::font().families().value(0) == kLatinFace) {
            themeSetItsFont_ = true;
        }
        return false;
    }

private slots:
    void initTestCase() {
        if (!Qt6ctInstalled()) {
            QSKIP("qt6ct is not installed (Debian package qt6ct): no platform theme to test with");
        }
        if (!QFontDatabase::families().contains(kJapaneseFace) ||
            !QFontDatabase::families().contains(kLatinFace)) {
            QSKIP("needs fonts-noto-cjk and fonts-dejavu-core");
        }
    }

    void theJapaneseFaceAndTheDesktopSizeOnceTheEventLoopRan() const {
        FormProbe probe;
        Settle();
        qInfo(themeSetItsFont_ ? "qt6ct set the application font again once the loop ran"
                               : "qt6ct gave its font only as the application started");
        QCOMPARE(QApplication::font().families().value(0), kJapaneseFace);
        QCOMPARE(QApplication::font().families().value(1), kLatinFace);
        QCOMPARE(QApplication::font().pointSizeF(), points_);
        const QList<QWidget*> controls = probe.form->findChildren<QWidget*>();
        for (const QWidget* control : controls) {
            if (control->parentWidget() != probe.form.get()) {
                continue;
            }
            QVERIFY2(control->font().families().value(0) == kJapaneseFace,
                     qPrintable(control->objectName()));
            QVERIFY2(control->font().pointSizeF() == points_, qPrintable(control->objectName()));
        }
        const QString hidden = unmei::testing::HiddenInk(probe);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        // Grown for the font, as a window opened now is.
        const QSize size = probe.form->size();
        qInfo("qt6ct at %g pt: %dx%d", points_, size.width(), size.height());
        const FormProbe fresh;
        QCOMPARE(size, fresh.form->size());
        if (points_ > 10) {
            QVERIFY(size.width() > unmei::layout::kClientSize.width);
        }
    }

    void kanjiKeepTheirJapaneseForms() {
        if (!unmei::testing::HaveJapaneseAndChineseFaces()) {
            QSKIP("needs fonts-noto-cjk");
        }
        FormProbe probe;
        Settle();
        for (const char* name : {"Label2", "Text3"}) {
            const QFont used = probe.form->findChild<QWidget*>(QLatin1String(name))->font();
            for (const QString& kanji : {QStringLiteral("直"), QStringLiteral("運命")}) {
                const QString unlike = unmei::testing::UnlikeJapaneseForms(kanji, used);
                QVERIFY2(unlike.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, unlike)));
            }
        }
    }

private:
    qreal points_;
    bool themeSetItsFont_ = false;
};

int main(int argc, char* argv[]) {
    bool given = false;
    const qreal points = qEnvironmentVariable("UNMEI_QT6CT_POINTS").toDouble(&given);
    if (!given || points <= 0) {
        std::fprintf(stderr, "UNMEI_QT6CT_POINTS must give the desktop font's size in points\n");
        return 2;
    }
    QTemporaryDir settings;
    if (!settings.isValid() || !WriteSettings(settings.path(), points)) {
        std::fprintf(stderr, "could not write qt6ct's settings in a temporary folder\n");
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    QApplication app(argc, argv);
    // As the program starts: the setup before the window, the theme's own settings once the event
    // loop runs.
    unmei::PrepareApplication(app);
    Form1Qt6ctTest test(points);
    return QTest::qExec(&test, argc, argv);
}

#include "form1_qt6ct_test.moc"
