/*
 * Waits in the constructor until the window is exposed and active, so that a test can move the
 * focus at once; a timeout ends the whole process.
 */
#include "form_probe.h"

#include <QTest>

namespace unmei::testing {

FormProbe::FormProbe() : form(std::make_unique<Form1>()) {
    // The form owns the controls; a lookup gives null when the name or type doesn't match.
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text2 = form->findChild<QLineEdit*>(QStringLiteral("Text2"));
    text3 = form->findChild<ReportView*>(QStringLiteral("Text3"));
    command1 = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    command2 = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get()) || !QTest::qWaitForWindowActive(form.get())) {
        qFatal("the window was never exposed or never activated");
    }
}

}  // namespace unmei::testing
