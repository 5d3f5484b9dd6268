// SPDX-License-Identifier: MIT
// Which of Qt's platforms the window runs on, on a Wayland desktop that also offers XWayland.
#pragma once

#include <chrono>

namespace unmei {

// Called before the application exists. On a Wayland desktop that also offers XWayland
// (WAYLAND_DISPLAY and DISPLAY both set, QT_QPA_PLATFORM unset or empty), asks the compositor
// whether it draws the title bars of its windows itself (it offers the xdg-decoration global
// zxdg_decoration_manager_v1, as KWin, sway and the other wlroots compositors do) and waits for
// its answer no longer than kCompositorAnswerBound. Where it does, the window runs natively on
// Wayland ("wayland;xcb": XWayland still where Qt's Wayland plugin is missing) under the title bar
// that the compositor draws as the window asks. Where it does not (mutter, weston: the title bar
// is left to the client, and Qt's own ones show minimise and maximise and cut the title), or it
// does not answer in time, the window runs through XWayland ("xcb"), where the window manager
// draws the title bar. A platform named in QT_QPA_PLATFORM stays, and so does a Wayland
// connection handed over in WAYLAND_SOCKET, which only Qt may take. Elsewhere than on Linux and
// the other X11 systems it does nothing.
void ChoosePlatform();

// How long the compositor may take to list its globals: a running compositor answers within a
// millisecond, and a stopped one delays the start by no more than this.
inline constexpr std::chrono::milliseconds kCompositorAnswerBound{250};

}  // namespace unmei
