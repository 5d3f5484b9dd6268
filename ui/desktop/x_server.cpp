// SPDX-License-Identifier: MIT
#include "x_server.h"

#include <QGuiApplication>
#include <QString>
#include <utility>

namespace unmei::x11 {

const char* QtDisplayName(int argc, char** argv) {
    const char* name = nullptr;
    // The bound i + 1 < argc ignores a trailing -display that has no value. Stepping over the
    // value keeps it from being read as an option, and the last pair wins: "-display :1 -display
    // :2" gives ":2", a pointer into argv.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "-display" || argument == "--display") {
            name = argv[++i];
        }
    }
    return name;
}

Display Connect(const char* display) {
    int screenNumber = 0;
    Connection x(xcb_connect(display, &screenNumber));
    // xcb_connect returns an error object rather than null on failure, and that too has to be
    // disconnected, which x does on return.
    if (xcb_connection_has_error(x.get()) != 0) {
        return {};
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x.get()));
    // For ":0.1" screenNumber is 1, so one step reaches the second screen; rem falls to 0 when the
    // list runs out first.
    for (; screen.rem > 0 && screenNumber > 0; --screenNumber) {
        xcb_screen_next(&screen);
    }
    if (screen.rem == 0) {
        return {};
    }
    const xcb_window_t root = screen.data->root;
    return {std::move(x), root};
}

xcb_connection_t* QtConnection() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    // Qt owns this connection, so it is handed out raw and must never be put in a Connection,
    // which would close it.
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* x, std::string_view name) {
    // The 0 (only_if_exists) makes the server create an unknown atom, so XCB_ATOM_NONE here means
    // the request failed.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t SelectionOwner(xcb_connection_t* x, xcb_atom_t selection) {
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr));
    // A failed request looks the same as a selection without an owner.
    return reply ? reply->owner : xcb_window_t{XCB_NONE};
}

Property ReadProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, bool remove,
                      std::uint32_t maxBytes) {
    // The length is counted in 32-bit units.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x,
                               xcb_get_property(x, remove ? 1 : 0, window, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, (maxBytes + 3) / 4),
                               nullptr));
    // Values in 16-bit or 32-bit units yield their type with an empty value, so callers can still
    // tell them from a missing property.
    if (!reply || reply->format != 8) {
        return {reply ? reply->type : xcb_atom_t{XCB_ATOM_NONE}, {}};
    }
    // The explicit length keeps embedded zero bytes, and the string copies the bytes before reply
    // frees them.
    return {reply->type,
            std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())))};
}

}  // namespace unmei::x11
