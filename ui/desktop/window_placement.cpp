// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include "x_server.h"
#endif

namespace unmei {

namespace {

// Where a client area client pixels long starts along one axis of a work area that starts at
// low and is room pixels long, the frame's extents before and after it, had it started at start.
int Clamped(int start, int client, int before, int after, int low, int room) {
    if (before + client + after > room) {
        return low + before;
    }
    return std::clamp(start, low + before, low + room - client - after);
}

class WorkAreaKeeper : public QObject
#if QT_CONFIG(xcb)
    ,
                       public QAbstractNativeEventFilter
#endif
{
public:
    WorkAreaKeeper(QWidget& window, std::function<void()> refit)
        : QObject(&window), window_(window), refit_(std::move(refit)) {
        window.installEventFilter(this);
#if QT_CONFIG(xcb)
        // Qt on xcb reads a new _NET_FRAME_EXTENTS only when asked and tells nobody that it came:
        // a window manager may set it after the window is mapped.
        if (xcb_connection_t* x = x11::QtConnection()) {
            frameExtents_ = x11::Atom(x, "_NET_FRAME_EXTENTS");
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
#endif
    }

#if QT_CONFIG(xcb)
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t" || handle_.isNull() ||
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) !=
                XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->atom == frameExtents_ && change->window == handle_->winId()) {
            // Looked at after Qt has seen the event too: it marks the frame it knows as stale then.
            QCoreApplication::postEvent(this, new QEvent(kFrameArrived));
        }
        return false;
    }
#endif

protected:
#if QT_CONFIG(xcb)
    bool event(QEvent* event) override {
        if (event->type() == kFrameArrived) {
            recheck();
            return true;
        }
        return QObject::event(event);
    }
#endif

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && handle_.isNull()) {
            handle_ = window_.windowHandle();
            if (!handle_.isNull()) {
                connect(handle_, &QWindow::screenChanged, this, &WorkAreaKeeper::follow);
                watch(handle_->screen());
            }
            place();
        }
        return false;
    }

private:
    // Watches screen, the window's screen from now on, for changes of its size and work area.
    void watch(QScreen* screen) {
        if (screen_) {
            disconnect(screen_, nullptr, this, nullptr);
        }
        screen_ = screen;
        if (screen) {
            connect(screen, &QScreen::geometryChanged, this, &WorkAreaKeeper::recheck);
            connect(screen, &QScreen::availableGeometryChanged, this, &WorkAreaKeeper::recheck);
        }
    }

    void follow(QScreen* screen) {
        watch(screen);
        recheck();
    }

    // Places the shown window again where its frame is not wholly inside the work area.
    void recheck() {
        const QScreen* screen = window_.screen();
        if (screen != nullptr && window_.isVisible() &&
            !screen->availableGeometry().contains(window_.geometry() + FrameOf(window_))) {
            place();
        }
    }

    // Places the window in the middle of the work area, sized anew first where it is larger than
    // the work area with its frame.
    void place() {
        const QScreen* screen = window_.screen();
        if (screen == nullptr) {
            return;
        }
        const QRect area = screen->availableGeometry();
        const QRect framed = window_.geometry() + FrameOf(window_);
        if (framed.width() > area.width() || framed.height() > area.height()) {
            refit_();
        }
        PlaceAround(window_, area.center());
    }

    QWidget& window_;
    std::function<void()> refit_;
    QPointer<QWindow> handle_;
    QPointer<QScreen> screen_;
#if QT_CONFIG(xcb)
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    static inline const auto kFrameArrived = static_cast<QEvent::Type>(QEvent::registerEventType());
#endif
};

// The frame estimated from the style's title bar and border.
QMargins EstimatedFrame(const QWidget& window) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.titleBarFlags = window.windowFlags();
    const QStyle* style = window.style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return {border, title + border, border, border};
}

}  // namespace

QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : EstimatedFrame(window);
}

QMargins FrameRoom(const QWidget& window) {
    const QMargins frame = FrameOf(window);
    const QMargins estimate = EstimatedFrame(window);
    return {std::max(frame.left(), estimate.left()), std::max(frame.top(), estimate.top()),
            std::max(frame.right(), estimate.right()), std::max(frame.bottom(), estimate.bottom())};
}

void PlaceAround(QWidget& window, QPoint middle) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(window);
    QRect client = window.geometry();
    client.moveCenter(middle);
    client.moveTo(Clamped(client.left(), client.width(), frame.left(), frame.right(), area.left(),
                          area.width()),
                  Clamped(client.top(), client.height(), frame.top(), frame.bottom(), area.top(),
                          area.height()));
    window.setGeometry(client);
}

void KeepWithinWorkArea(QWidget& window, std::function<void()> refit) {
    new WorkAreaKeeper(window, std::move(refit));
}

}  // namespace unmei
