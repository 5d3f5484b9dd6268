// SPDX-License-Identifier: MIT
// The display the window asks the X server on before Qt exists: the one Qt's xcb platform will
// connect to, named by the arguments or by DISPLAY, and the root window of the screen it names.
// On an X server of two screens (tools/xvfb.bash), whose display DISPLAY names.
#include <xcb/xcb.h>

#include <QByteArray>
#include <QTest>
#include <cstddef>
#include <string>
#include <vector>

#include "x_server.h"

namespace {

// The root window of screen number of DISPLAY's server, asked on a connection of the test's own.
xcb_window_t RootOf(int number) {
    const unmei::x11::Connection x(xcb_connect(nullptr, nullptr));
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x.get()));
    for (; number > 0; --number) {
        xcb_screen_next(&screen);
    }
    return screen.data->root;
}

}  // namespace

class XServerTest : public QObject {
    Q_OBJECT

private slots:
    void theDisplayIsTheOneQtIsToldOf_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::newRow("no argument") << QStringList{} << QString();
        QTest::newRow("-display") << QStringList{"-display", ":7"} << ":7";
        QTest::newRow("--display") << QStringList{"--display", ":7"} << ":7";
        QTest::newRow("among others")
            << QStringList{"-style", "fusion", "-display", ":7.0", "-reverse"} << ":7.0";
        QTest::newRow("-display without its value") << QStringList{"-display"} << QString();
        QTest::newRow("only a value") << QStringList{":7"} << QString();
        QTest::newRow("the last of two") << QStringList{"-display", ":7", "-display", ":8"} << ":8";
    }
    void theDisplayIsTheOneQtIsToldOf() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        std::vector<std::string> texts{"unmei"};
        texts.reserve(static_cast<std::size_t>(arguments.size()) + 1);
        for (const QString& argument : std::as_const(arguments)) {
            texts.push_back(argument.toStdString());
        }
        std::vector<char*> argv;
        argv.reserve(texts.size() + 1);
        for (std::string& text : texts) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);
        const char* name = unmei::x11::QtDisplayName(static_cast<int>(texts.size()), argv.data());
        QCOMPARE(name == nullptr ? QString() : QString::fromLocal8Bit(name), display);
    }

    // A display's screen: the first where it names none, the one it names, and none where it
    // names a screen the server does not have, or a server that does not exist.
    void theRootIsTheOneOfTheScreenNamed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("number");
        QTest::newRow("DISPLAY itself") << QString() << 0;
        QTest::newRow("screen 0") << ".0" << 0;
        QTest::newRow("screen 1") << ".1" << 1;
        QTest::newRow("screen 2 of two") << ".2" << -1;
    }
    void theRootIsTheOneOfTheScreenNamed() {
        QFETCH(QString, screen);
        QFETCH(int, number);
        QByteArray display = qgetenv("DISPLAY");
        QVERIFY2(!display.isEmpty(), "the test runs on an X server that DISPLAY names");
        if (!screen.isEmpty()) {
            // DISPLAY as host:number, its own screen taken off.
            const qsizetype colon = display.lastIndexOf(':');
            const qsizetype dot = display.indexOf('.', colon);
            display = (dot < 0 ? display : display.left(dot)) + screen.toLatin1();
        }
        const unmei::x11::Display connected = unmei::x11::Connect(display.constData());
        QCOMPARE(connected.x != nullptr, number >= 0);
        QCOMPARE(connected.root, number >= 0 ? RootOf(number) : xcb_window_t{XCB_NONE});
    }

    void noServerNoConnection() {
        const unmei::x11::Display connected = unmei::x11::Connect(":65000");
        QVERIFY(connected.x == nullptr);
        QCOMPARE(connected.root, xcb_window_t{XCB_NONE});
    }
};

QTEST_APPLESS_MAIN(XServerTest)
#include "x_server_test.moc"
