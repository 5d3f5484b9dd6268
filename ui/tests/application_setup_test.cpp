// SPDX-License-Identifier: MIT
// The application's setup: its notices about a missing Japanese font with the fonts at hand and
// about missing Japanese texts of Qt, in full.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "application_setup.h"

namespace {

// The file of the regular style of face that fontconfig knows, or an empty string.
QString FontFile(const QString& face) {
    QProcess match;
    // The format puts the file's path on the first line and the family names on the second, with
    // no line break at the end, so that a complete answer splits into exactly two parts.
    match.start(QStringLiteral("fc-match"),
                {QStringLiteral("-f"), QStringLiteral("%{file}\n%{family}"), face});
    // A start that fails, as where fc-match is not installed, also makes the wait return false,
    // and the caller then gets the same empty string as for an unknown face.
    if (!match.waitForFinished(30000) || match.exitCode() != 0) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(match.readAllStandardOutput()).split(u'\n');
    // fc-match answers with its nearest substitute when it does not know the face, so success
    // alone proves nothing. One of the comma-separated family names has to equal the face asked
    // for.
    if (lines.size() != 2 || !lines[1].split(u',').contains(face)) {
        return {};
    }
    return lines[0];
}

}  // namespace

// Both tests start the program at UNMEI_SETUP_PROBE as a child process, with an environment of its
// own, and read its notices from standard error. The test's own process keeps its fonts and paths,
// so neither test depends on the other.
class ApplicationSetupTest : public QObject {
    Q_OBJECT

private slots:
    // The program started with only the given fonts (fontconfig, as on Linux): the notice comes
    // when no font draws Japanese, not when only the preferred face is missing; a preferred face
    // goes in front of the desktop's font, another Japanese face is left to the fallback.
    void aFontNoticeOnlyWhenNoFontDrawsJapanese_data() {
        QTest::addColumn<QStringList>("faces");
        QTest::addColumn<bool>("notice");
        // An empty inFront means that the list of font families has to stay as it was; otherwise
        // it names the face that has to come first.
        QTest::addColumn<QString>("inFront");
        const QString latin = QStringLiteral("DejaVu Sans");
        const QString preferred = QStringLiteral("Noto Sans CJK JP");
        const QString other = QStringLiteral("Noto Serif CJK JP");
        QTest::newRow("no Japanese face") << QStringList{latin} << true << QString();
        QTest::newRow("only a Japanese face that is not preferred")
            << QStringList{latin, other} << false << QString();
        QTest::newRow("the preferred face") << QStringList{latin, preferred} << false << preferred;
        QTest::newRow("the preferred face and another")
            << QStringList{latin, other, preferred} << false << preferred;
    }
    void aFontNoticeOnlyWhenNoFontDrawsJapanese() {
#ifdef Q_OS_WIN
        QSKIP("Windows has no fontconfig to start the program with other fonts");
#endif
        QFETCH(QStringList, faces);
        QFETCH(bool, notice);
        QFETCH(QString, inFront);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("fonts")));
        for (const QString& face : faces) {
            const QString file = FontFile(face);
            if (file.isEmpty()) {
                QSKIP(qPrintable(QStringLiteral("needs the font %1").arg(face)));
            }
            const QString link =
                work.filePath(QStringLiteral("fonts/") + QFileInfo(file).fileName());
            // Two faces can come from one collection file and then ask for the same link, which is
            // why a link that exists already counts as success.
            QVERIFY(QFile::exists(link) || QFile::link(file, link));
        }
        QFile config(work.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The configuration includes no other one, so the folder of links is the one place where
        // the probe finds fonts through fontconfig. The cache goes to the temporary folder too and
        // disappears with it.
        config.write(
            QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>%1</dir>\n"
                           "  <cachedir>%2</cachedir>\n</fontconfig>\n")
                .arg(work.filePath(QStringLiteral("fonts")), work.filePath(QStringLiteral("cache")))
                .toUtf8());
        // Closing writes out what is still buffered; the probe has to find the whole file when it
        // starts.
        config.close();

        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(UNMEI_SETUP_PROBE), {});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList families = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        const QStringList errors = QString::fromUtf8(probe.readAllStandardError()).split(u'\n');
        // The first line is read as the families before the setup, the second as those after it.
        // This check has to come before the indexing below, which needs both.
        QVERIFY(families.size() >= 2);

        QStringList noticeLines;
        for (const QString& line : errors) {
            if (line.contains(QStringLiteral("fonts-noto-cjk"))) {
                noticeLines.append(line);
            }
        }
        if (notice) {
            const QStringList expected = {
                QStringLiteral("日本語を表示できるフォントが見つからないため、文字が四角で表示され"
                               "ます。fonts-noto-cjk を入れてください。"),
                QStringLiteral("No font that can show Japanese is installed, so the window's text "
                               "shows as boxes. Install the package fonts-noto-cjk.")};
            // Comparing the whole list checks the two texts, their order (Japanese, then English)
            // and that neither is printed twice.
            QCOMPARE(noticeLines, expected);
        } else {
            QVERIFY2(noticeLines.isEmpty(), qPrintable(noticeLines.join(u'\n')));
        }
        const QStringList before = families[0].split(u'|', Qt::SkipEmptyParts);
        const QStringList after = families[1].split(u'|', Qt::SkipEmptyParts);
        if (inFront.isEmpty()) {
            QCOMPARE(after, before);
        } else {
            // value(0) gives an empty string for an empty list, so the comparison fails instead of
            // reading out of range. The longer list then shows that the face was added and did not
            // take a family's place: one family before has to become at least two.
            QCOMPARE(after.value(0), inFront);
            QVERIFY(after.size() > before.size());
        }
    }

    // The program started where Qt's translations folder (from the qt.conf beside it) lacks
    // qtbase_ja.qm: one line on standard error names the folder and the package to install.
    void aNoticeWhenQtsJapaneseTextsAreMissing() {
#ifdef Q_OS_WIN
        QSKIP("the probe's copy would need Qt's DLLs beside it");
#endif
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString probeCopy = work.filePath(QStringLiteral("setup_probe"));
        // Qt looks for qt.conf in the folder of the running executable, so a copy in the temporary
        // folder can have its own without a change beside the built program.
        QVERIFY(QFile::copy(QStringLiteral(UNMEI_SETUP_PROBE), probeCopy));
        const QString folder = work.filePath(QStringLiteral("translations"));
        // The folder exists but stays empty, so what the probe misses is the file and not the
        // folder.
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("translations")));
        QFile config(work.filePath(QStringLiteral("qt.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The other paths stay Qt's own, the platform plugins among them.
        config.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%2\nTranslations=%3\n")
                         .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath),
                              QLibraryInfo::path(QLibraryInfo::PluginsPath), folder)
                         .toUtf8());
        config.close();

        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        probe.start(probeCopy, {});
        QVERIFY(probe.waitForFinished(60000));
        QCOMPARE(probe.exitCode(), 0);
        QStringList noticeLines;
        const QStringList lines = QString::fromUtf8(probe.readAllStandardError()).split(u'\n');
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral("qt6-translations-l10n"))) {
                noticeLines.append(line);
            }
        }
        QCOMPARE(
            noticeLines,
            QStringList{QStringLiteral("Qt の日本語訳 (qtbase_ja.qm) が %1 に見つからないため、"
                                       "メニューやボタンの一部が英語で表示されます。"
                                       "qt6-translations-l10n を入れてください。")
                            .arg(folder)});
    }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
