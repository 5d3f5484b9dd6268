// SPDX-License-Identifier: MIT
// The window's icon: the program's picture, a small plain window, for the title bar, the taskbar
// and the task switcher.
#pragma once

#include <QIcon>

namespace unmei {

// The picture at 16, 24, 32, 48, 64, 128 and 256 px, each drawn at its own size from the same
// rectangles as tools/make-icons draws the pictures the program ships (pixel for pixel those of
// data/icons), so that the window manager gets a sharp picture at every scale up to 200 % and
// beyond. Drawn, not read from those files: the first picture that Qt reads from a file costs
// the start-up a millisecond looking through its image format plugins, and each file another
// while it is decoded, before the window can be shown.
QIcon WindowIcon();

}  // namespace unmei
