// What the user is told about an error that no command handles.
#pragma once

#include <QString>
#include <exception>

namespace unmei {

// A Japanese message, two lines joined by CR LF: what happened, then that nothing on the window
// was changed and what the user can do.
QString FailureMessage(const std::exception_ptr& failure);

}  // namespace unmei
