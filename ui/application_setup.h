// SPDX-License-Identifier: MIT
// Everything the application needs before its window opens.
#pragma once

class QApplication;

namespace unmei {

// Called before the application exists. On a Wayland desktop that also offers XWayland, runs the
// window through XWayland, where the desktop draws its title bar as the window asks (a close
// button only, the whole title); Qt's own Wayland title bar (bradient, Qt 6.4 and 6.8) always
// adds minimise and maximise buttons and cuts the title, and Qt 6.8's adwaita title bar shows no
// buttons at all on weston. A platform chosen with QT_QPA_PLATFORM stays. Elsewhere than on
// Linux and the other X11 systems (Windows, macOS, which have no xcb platform) it does nothing.
void PreferXWayland();

// Sets the name, the project's version and the desktop id; loads Qt's own Japanese texts
// (context menus, message box buttons) and sets the Japanese locale; puts a Japanese typeface in
// front of the desktop's default font, and again whenever the application font changes. When
// Qt's Japanese texts or every Japanese font are missing it warns through qWarning() (on standard
// error; on Windows, which gives a window program none, in the debugger's output), naming what to
// install there, and the program runs on (with Qt's English texts, or with boxes in place of the
// Japanese glyphs).
void PrepareApplication(QApplication& app);

}  // namespace unmei
