// SPDX-License-Identifier: MIT
// The window keeps its fixed size whatever asks to maximise it or to put it in full screen: its
// window, as Qt's adwaita title bar does on a double click, or the widget itself.
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include "form1.h"

Q_DECLARE_METATYPE(Qt::WindowStates)

class FixedSizeTest : public QObject {
    Q_OBJECT

private slots:
    void keepsItsSizeWhenAskedToFillTheScreen_data() {
        QTest::addColumn<bool>("throughWindow");
        QTest::addColumn<Qt::WindowStates>("asked");

        QTest::newRow("maximised by its title bar")
            << true << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("full screen by the window")
            << true << Qt::WindowStates(Qt::WindowFullScreen);
        QTest::newRow("maximised by the widget") << false << Qt::WindowStates(Qt::WindowMaximized);
    }
    void keepsItsSizeWhenAskedToFillTheScreen() {
        QFETCH(bool, throughWindow);
        QFETCH(Qt::WindowStates, asked);
        unmei::Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QSize size = form.size();
        if (throughWindow) {
            form.windowHandle()->setWindowStates(asked);
        } else {
            form.setWindowState(asked);
        }
        // The state is put back through a posted event, in the event loop's next pass (a
        // watchdog of 5 s; Qt's QTRY macros convert its timeout lossily under Qt 6.8).
        QElapsedTimer waited;
        waited.start();
        while (form.windowState() != Qt::WindowNoState && waited.elapsed() < 5000) {
            QTest::qWait(10);
        }
        QTest::qWait(50);
        QCOMPARE(form.windowState(), Qt::WindowNoState);
        QCOMPARE(form.windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(form.size(), size);
    }
};

QTEST_MAIN(FixedSizeTest)
#include "fixed_size_test.moc"
