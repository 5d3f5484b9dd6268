// SPDX-License-Identifier: MIT
#include "x_selection.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <poll.h>
#include <xcb/xcb.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>
#endif

namespace unmei {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// A connection of the program's own to the X server, beside Qt's, with a window that asks for
// selections: its events are its own, so waiting for them takes nothing from Qt's.
class SelectionRequestor {
public:
    SelectionRequestor() : x_(xcb_connect(nullptr, nullptr), &xcb_disconnect) {
        if (xcb_connection_has_error(x_.get()) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_.get())).data;
        if (!screen) {
            return;
        }
        window_ = xcb_generate_id(x_.get());
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(x_.get(), 0, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }

    bool valid() const { return window_ != XCB_NONE; }
    int fd() const { return xcb_get_file_descriptor(x_.get()); }

    xcb_atom_t atom(std::string_view name) {
        const XReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                x_.get(),
                xcb_intern_atom(x_.get(), 0, static_cast<std::uint16_t>(name.size()), name.data()),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_window_t owner(xcb_atom_t selection) {
        const XReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(x_.get(), xcb_get_selection_owner(x_.get(), selection),
                                          nullptr),
            &std::free);
        return reply ? reply->owner : XCB_NONE;
    }

    // Asks the owner of selection to convert it to target; the answer is a SelectionNotify.
    void ask(xcb_atom_t selection, xcb_atom_t target) {
        xcb_convert_selection(x_.get(), window_, selection, target, atom("_UNMEI_SELECTION"),
                              XCB_CURRENT_TIME);
        xcb_flush(x_.get());
    }

    // True once the answer to ask() has come; reads only what has arrived.
    bool answered() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
            const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            std::free(event);
            if (notify) {
                return true;
            }
        }
        return false;
    }

    bool broken() { return xcb_connection_has_error(x_.get()) != 0; }

private:
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x_;
    xcb_window_t window_ = XCB_NONE;
};

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

bool SelectionOwnerAnswers(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool own =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!OnX11() || own) {
        return true;
    }
    SelectionRequestor requestor;
    if (!requestor.valid()) {
        return true;
    }
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : requestor.atom("CLIPBOARD");
    if (requestor.owner(selection) == XCB_NONE) {
        return true;
    }
    requestor.ask(selection, requestor.atom("TARGETS"));
    const Clock::time_point deadline = Clock::now() + kSelectionAnswerBound;
    for (;;) {
        if (requestor.answered() || requestor.broken()) {
            return true;
        }
        pollfd entry{requestor.fd(), POLLIN, 0};
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready == 0 || (ready < 0 && errno != EINTR)) {
            return false;
        }
    }
}

void HandOverClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!OnX11() || (!clipboard->ownsClipboard() && !clipboard->ownsSelection())) {
        return;
    }
    if (clipboard->ownsClipboard()) {
        SelectionRequestor requestor;
        const xcb_atom_t manager =
            requestor.valid() ? requestor.atom("CLIPBOARD_MANAGER") : xcb_atom_t{XCB_ATOM_NONE};
        if (manager != XCB_ATOM_NONE && requestor.owner(manager) != XCB_NONE) {
            // The manager fetches the clipboard from the program, which answers it from this
            // loop, takes the clipboard over and then says it is done.
            requestor.ask(manager, requestor.atom("SAVE_TARGETS"));
            QEventLoop loop;
            bool answered = false;
            QSocketNotifier notifier(requestor.fd(), QSocketNotifier::Read);
            QObject::connect(&notifier, &QSocketNotifier::activated, &loop,
                             [&] { answered = answered || requestor.answered(); });
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, &loop, [&] {
                answered = answered || requestor.answered();
                // Qt has taken note that the manager holds the clipboard now.
                if ((answered && !clipboard->ownsClipboard()) || requestor.broken()) {
                    loop.quit();
                }
            });
            check.start(10);
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
            giveUp.start(kSelectionAnswerBound);
            loop.exec();
        }
    }
    // Qt's own hand-over at its end would wait 5 s for a manager that did not answer, and ask one
    // that did a second time.
    if (clipboard->ownsClipboard()) {
        clipboard->clear(QClipboard::Clipboard);
    }
    if (clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}

#else

bool SelectionOwnerAnswers(QClipboard::Mode /*mode*/) {
    return true;
}

void HandOverClipboard() {}

#endif

}  // namespace unmei
