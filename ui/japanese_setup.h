// Makes Qt speak Japanese: its own texts, the default locale and a Japanese typeface.
#pragma once

class QApplication;

namespace unmei {

// Loads Qt's own Japanese translations (context menus, message box buttons) and sets the
// Japanese locale. When the translations are missing it says so on standard error, and the
// program runs with Qt's English texts.
void InstallQtJapanese(QApplication& app);

// Puts a Japanese typeface, when one is installed, in front of the desktop's default font, so
// that kanji show their Japanese forms whatever the system locale. The size stays the desktop's.
void PreferJapaneseFace();

}  // namespace unmei
