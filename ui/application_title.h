// The application's title: the title of every message box that sets none of its own.
#pragma once

#include <QString>

namespace unmei {

// The main window's title. It is deliberately not Qt's applicationDisplayName, which Qt would
// append to the title of every other window.
QString ApplicationTitle();

}  // namespace unmei
