// SPDX-License-Identifier: MIT
#include "work_area.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace unmei {

namespace {

// Places window in the middle of its screen's work area, as described for KeepWithinWorkArea.
void PlaceInWorkArea(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    QRect client = window.geometry();
    client.moveCenter(area.center());
    const bool fitsAcross = client.width() <= area.width();
    const bool fitsDown = client.height() <= area.height();
    if (fitsAcross && fitsDown) {
        window.setGeometry(client);
        return;
    }
    // move() places the frame's top-left corner.
    window.move(fitsAcross ? client.left() : area.left(), fitsDown ? client.top() : area.top());
}

// The margins of the frame that the window manager has put around window; none before that.
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// A title bar above the work area goes down to its top.
void LowerTitleBar(QWidget& window) {
    const QScreen* screen = window.screen();
    const int frameTop = FrameOf(window).top();
    QRect client = window.geometry();
    if (screen != nullptr && client.top() - frameTop < screen->availableGeometry().top()) {
        client.moveTop(screen->availableGeometry().top() + frameTop);
        window.setGeometry(client);
    }
}

class WorkAreaKeeper : public QObject {
public:
    explicit WorkAreaKeeper(QWidget& window) : QObject(&window), window_(window) {
        // Qt 6.4 and 6.8 on xcb tell a window of no frame that the window manager puts around
        // it without moving it (openbox keeps the client where it asked to be): the frame is
        // looked for until it is there, for a few seconds after the window is shown.
        frameWatch_.setInterval(50);
        connect(&frameWatch_, &QTimer::timeout, this, [this] {
            if (FrameOf(window_).top() > 0 || ++frameLooks_ >= kFrameLooks) {
                frameWatch_.stop();
                LowerTitleBar(window_);
            }
        });
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && !handle_) {
            handle_ = window_.windowHandle();
            if (handle_) {
                connect(handle_, &QWindow::screenChanged, this, &WorkAreaKeeper::follow);
                follow(handle_->screen());
            }
            frameWatch_.start();
        }
        return false;
    }

private:
    static constexpr int kFrameLooks = 60;

    // Watches screen, the window's screen from now on, for changes of its size and work area.
    void follow(QScreen* screen) {
        if (screen_) {
            disconnect(screen_, nullptr, this, nullptr);
        }
        screen_ = screen;
        if (screen) {
            connect(screen, &QScreen::geometryChanged, this, &WorkAreaKeeper::recheck);
            connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaKeeper::recheck);
        }
        recheck();
    }

    void recheck() {
        const QScreen* screen = window_.screen();
        if (screen == nullptr || !window_.isVisible() ||
            screen->availableGeometry().contains(window_.geometry() + FrameOf(window_))) {
            return;
        }
        PlaceInWorkArea(window_);
        LowerTitleBar(window_);
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    QPointer<QScreen> screen_;
    QTimer frameWatch_;
    int frameLooks_ = 0;
};

}  // namespace

void KeepWithinWorkArea(QWidget& window) {
    window.installEventFilter(new WorkAreaKeeper(window));
    PlaceInWorkArea(window);
}

}  // namespace unmei
