// SPDX-License-Identifier: MIT
// The program's start: the application and its one window.
#include <QApplication>

#include "application_setup.h"
#include "bus_probe.h"
#include "form1.h"
#include "platform_choice.h"
#include "x_selection.h"

int main(int argc, char* argv[]) {
    unmei::ChoosePlatform();
    unmei::AvoidSilentBuses(argc, argv);
    QApplication app(argc, argv);
    unmei::PrepareApplication(app);
    unmei::Form1 form;
    form.show();
    const int status = QApplication::exec();
    unmei::HandOverClipboard();
    return status;
}
