// Makes Qt speak Japanese: its own texts, the default locale and a Japanese typeface.
#pragma once

class QApplication;

namespace unmei {

// Loads Qt's own Japanese translations (context menus, message box buttons) and sets the
// Japanese locale. Returns false, after telling on standard error, when the translations are
// missing; the program then runs with Qt's English texts.
bool InstallQtJapanese(QApplication& app);

// Puts a Japanese typeface, when one is installed, in front of the desktop's default font, so
// that kanji show their Japanese forms whatever the system locale. The size stays the desktop's.
void PreferJapaneseFace(QApplication& app);

}  // namespace unmei
