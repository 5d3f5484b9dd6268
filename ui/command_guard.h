// The dispatch around each command: no exception leaves a command for Qt's event loop.
#pragma once

#include <functional>

class QWidget;

namespace unmei {

// Runs command. An exception that it lets out is answered with one warning box over window, with
// the application's title, and the program goes on.
void RunGuarded(QWidget* window, const std::function<void()>& command);

}  // namespace unmei
