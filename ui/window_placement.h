// Opening a window in the middle of its screen, with or without a window manager.
#pragma once

class QWidget;

namespace unmei {

// Moves window so that its frame is centred on the available area of its screen.
void CenterOnScreen(QWidget& window);

}  // namespace unmei
