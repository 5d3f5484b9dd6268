#include "form_probe.h"

#include <QApplication>
#include <QTest>

namespace unmei::testing {

FormProbe::FormProbe() : form(std::make_unique<Form1>()) {
    text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text2 = form->findChild<QLineEdit*>(QStringLiteral("Text2"));
    text3 = form->findChild<ReportView*>(QStringLiteral("Text3"));
    command1 = form->findChild<QPushButton*>(QStringLiteral("Command1"));
    command2 = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowExposed(form.get())) {
        qFatal("the window was never exposed");
    }
}

}  // namespace unmei::testing
