// SPDX-License-Identifier: MIT
#include "fixed_size.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace unmei {

namespace {

constexpr Qt::WindowStates kFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            if ((window->windowState() & kFilling) != 0) {
                // After Qt has finished with this change, not within it; on the window, where a
                // minimised window also remembers the state it is restored to.
                QTimer::singleShot(0, window, [window] {
                    QWindow* handle = window->windowHandle();
                    if (handle != nullptr) {
                        handle->setWindowStates(handle->windowStates() & ~kFilling);
                    }
                });
            }
        }
        return false;
    }
};

}  // namespace

void KeepNormalState(QWidget& window) {
    window.installEventFilter(new NormalStateKeeper(&window));
}

}  // namespace unmei
