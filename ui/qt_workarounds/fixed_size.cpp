// SPDX-License-Identifier: MIT
#include "fixed_size.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace unmei {

namespace {

constexpr Qt::WindowStates kFilling = Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalStateKeeper : public QObject {
public:
    explicit NormalStateKeeper(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched == window_ &&
            (window_->windowState() & kFilling) != 0) {
            // After Qt has finished with this change, not within it.
            QCoreApplication::postEvent(this, new QEvent(kRestore));
        }
        return false;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kRestore) {
            return QObject::event(event);
        }
        // On the window, where a minimised window also remembers the state it is restored to.
        QWindow* handle = window_->windowHandle();
        if (handle != nullptr) {
            handle->setWindowStates(handle->windowStates() & ~kFilling);
        }
        return true;
    }

private:
    static constexpr auto kRestore = QEvent::User;
    QWidget* window_;
};

}  // namespace

void KeepNormalState(QWidget& window) {
    window.installEventFilter(new NormalStateKeeper(&window));
}

}  // namespace unmei
