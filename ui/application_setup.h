// Everything the application needs before its window opens.
#pragma once

class QApplication;

namespace unmei {

// Sets the name, the project's version and the desktop id; loads Qt's own Japanese texts
// (context menus, message box buttons) and sets the Japanese locale; puts a Japanese typeface in
// front of the desktop's default font. When Qt's Japanese texts are missing it warns through
// qWarning(), on standard error, and the program runs with Qt's English texts.
void PrepareApplication(QApplication& app);

}  // namespace unmei
