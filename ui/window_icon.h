// The window's icon: the program's plain window-shaped picture in all its sizes.
#pragma once

#include <QIcon>

namespace unmei {

QIcon WindowIcon();

}  // namespace unmei
