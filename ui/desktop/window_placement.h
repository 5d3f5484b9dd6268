// SPDX-License-Identifier: MIT
// Where a fixed-size window lies: within its screen's work area (the screen less its panels and
// docks), with its title bar and its top-left controls within reach, by one rule for the first
// placement, for a window whose size changed and for a screen or work area that changed.
#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>

class QWidget;

namespace unmei {

// The frame that the window system puts around window: what the window system says once the
// window has a native window (under X11 nothing until the window manager has framed it and set
// _NET_FRAME_EXTENTS, and nothing at all without a window manager), before that an estimate from
// the style's title bar and border.
QMargins FrameOf(const QWidget& window);

// The room that a window sized by its work area leaves for its frame: the estimate, or on a side
// where the window system's frame is larger, that; so that such a window is as large before it
// is shown as after.
QMargins FrameRoom(const QWidget& window);

// Moves window so that its client area's middle is at middle, as far as the work area lets it:
// along each axis where the window with its frame fits the work area, it goes just inside; along
// an axis where it does not, the frame's left or top edge goes to the work area's.
void PlaceAround(QWidget& window, QPoint middle);

// From now on keeps window within its work area; call once its size is set. When it is first
// shown it is placed in the middle of the work area. When the window system tells its frame, and
// when its screen, the screen's size or the work area changes, a window whose frame is no longer
// wholly inside the work area is placed there again as at the start. A window larger than the
// work area with its frame is first sized anew by refit.
void KeepWithinWorkArea(QWidget& window, std::function<void()> refit);

}  // namespace unmei
