/*
 * Runs a command and turns an exception it throws into a warning box.
 */
#include "command_guard.h"

#include <exception>

#include "failure_message.h"
#include "message_box.h"

namespace unmei {

void RunGuarded(QWidget* window, const std::function<void()>& command) {
    std::exception_ptr failure;
    try {
        command();
    } catch (...) {
        failure = std::current_exception();
    }
    // The exception_ptr keeps the exception alive after the catch block ends.
    if (failure) {
        ShowMessageBox(window, FailureMessage(failure), BoxStyle::Warning);
    }
}

}  // namespace unmei
