// Everything the application needs before its window opens.
#pragma once

class QApplication;

namespace unmei {

// Name, version 1.0.0.0, desktop file name, Qt's Japanese translations and locale, and the
// Japanese typeface.
void PrepareApplication(QApplication& app);

}  // namespace unmei
