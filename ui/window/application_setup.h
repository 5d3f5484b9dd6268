// SPDX-License-Identifier: MIT
// Everything the application needs before its window opens.
#pragma once

class QApplication;

namespace unmei {

// Sets the name, the project's version and the desktop id; loads Qt's own Japanese texts
// (context menus, message box buttons) and sets the Japanese locale; puts a Japanese typeface in
// front of the desktop's default font, and again whenever the application font changes; on X11
// offers each copied text only in the types that carry it whole (KeepCopiedTextWhole). When
// Qt's Japanese texts or every Japanese font are missing it warns through qWarning() (on standard
// error; on Windows, which gives a window program none, in the debugger's output), naming what to
// install there, and the program runs on (with Qt's English texts, or with boxes in place of the
// Japanese glyphs).
void PrepareApplication(QApplication& app);

}  // namespace unmei
