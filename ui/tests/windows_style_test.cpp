// SPDX-License-Identifier: MIT
// The style the window is drawn in on Windows, from the one style plugin the program ships
// (styles/qmodernwindowsstyle.dll): Qt picks windows11 from Windows 11 on and windowsvista
// before it. UNMEI_EXPECTED_WINDOWS (10 or 11) names the Windows that the run reports (Wine's
// Windows version for the test program), so that the check does not take it from Qt itself.
#include <QApplication>
#include <QOperatingSystemVersion>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "application_setup.h"

class WindowsStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void bothStylesOfThePluginLoad_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("windows11") << QStringLiteral("windows11");
        QTest::newRow("windowsvista") << QStringLiteral("windowsvista");
    }
    void bothStylesOfThePluginLoad() {
        QFETCH(QString, key);
        QVERIFY2(QStyleFactory::keys().contains(key, Qt::CaseInsensitive),
                 qPrintable(QStyleFactory::keys().join(u' ')));
        const std::unique_ptr<QStyle> style(QStyleFactory::create(key));
        QVERIFY(style != nullptr);
        QCOMPARE(style->name().toLower(), key);
    }

    void theStyleFollowsTheWindowsVersion() {
        const QByteArray expected = qgetenv("UNMEI_EXPECTED_WINDOWS");
        QVERIFY2(expected == "10" || expected == "11",
                 "UNMEI_EXPECTED_WINDOWS is neither 10 nor 11");
        const bool windows11 = expected == "11";
        QCOMPARE(QOperatingSystemVersion::current() >= QOperatingSystemVersion::Windows11,
                 windows11);
        QCOMPARE(QApplication::style()->name().toLower(),
                 windows11 ? QStringLiteral("windows11") : QStringLiteral("windowsvista"));
    }
};

QTEST_MAIN(WindowsStyleTest)
#include "windows_style_test.moc"
