// SPDX-License-Identifier: MIT
#include "platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#endif

namespace unmei {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

using Clock = std::chrono::steady_clock;

// What the compositor has told of itself so far.
struct Globals {
    bool decorationManager = false;  // zxdg_decoration_manager_v1 is offered
    bool complete = false;           // every global has been announced
};

void OnGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
              std::uint32_t /*version*/) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        static_cast<Globals*>(data)->decorationManager = true;
    }
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// The answer to a sync request sent after the registry's: the compositor has announced every
// global by then.
void OnDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
    static_cast<Globals*>(data)->complete = true;
}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
const wl_callback_listener kDoneListener = {OnDone};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
struct RegistryDestroyer {
    void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
};
struct CallbackDestroyer {
    void operator()(wl_callback* callback) const { wl_callback_destroy(callback); }
};

// Reads and dispatches the compositor's events until globals is complete, the connection fails or
// the deadline passes. A read is prepared before each poll, as libwayland asks of a client that
// waits on the connection's descriptor itself.
void ReadUntilComplete(wl_display* display, const Globals& globals, Clock::time_point deadline) {
    while (!globals.complete) {
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                return;
            }
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left > 0 ? poll(&descriptor, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        if (wl_display_read_events(display) != 0 || wl_display_dispatch_pending(display) < 0) {
            return;
        }
    }
}

// True when the compositor that WAYLAND_DISPLAY names offers server-side decorations and says so
// within kCompositorAnswerBound; false when it offers none, cannot be reached or is too late.
bool CompositorDrawsTitleBars() {
    const Clock::time_point deadline = Clock::now() + kCompositorAnswerBound;
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display) {
        return false;
    }
    Globals globals;
    const std::unique_ptr<wl_registry, RegistryDestroyer> registry(
        wl_display_get_registry(display.get()));
    const std::unique_ptr<wl_callback, CallbackDestroyer> done(wl_display_sync(display.get()));
    if (!registry || !done) {
        return false;
    }
    wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
    wl_callback_add_listener(done.get(), &kDoneListener, &globals);
    ReadUntilComplete(display.get(), globals, deadline);
    return globals.complete && globals.decorationManager;
}

}  // namespace

#endif

void ChoosePlatform() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
        return;
    }
    qputenv("QT_QPA_PLATFORM", CompositorDrawsTitleBars() ? QByteArrayLiteral("wayland;xcb")
                                                          : QByteArrayLiteral("xcb"));
#endif
}

}  // namespace unmei
