// SPDX-License-Identifier: MIT
// Keeps a fixed-size window where the user can reach it: within its screen's work area (the
// screen less its panels and docks), with its title bar and its top-left controls on the screen.
#pragma once

class QWidget;

namespace unmei {

// Call before window is first shown. Places it in the middle of its screen's work area, its
// client area centred there; along an axis where it does not fit, the edge of its frame goes to
// the work area's. Once the window manager has put its frame around it, a title bar that would
// start above the work area is moved down to the work area's top. Whenever its screen, the
// screen's size or the work area changes and the window's frame is no longer wholly inside the
// work area, it is placed again as at the start. Works with or without a window manager.
void KeepWithinWorkArea(QWidget& window);

}  // namespace unmei
