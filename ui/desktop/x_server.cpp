// SPDX-License-Identifier: MIT
#include "x_server.h"

#include <QGuiApplication>
#include <QString>

namespace unmei::x11 {

xcb_connection_t* QtConnection() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* x, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t SelectionOwner(xcb_connection_t* x, xcb_atom_t selection) {
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr));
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
    if (!reply || reply->format != 8) {
        return {reply ? reply->type : xcb_atom_t{XCB_ATOM_NONE}, {}};
    }
    return {reply->type,
            std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())))};
}

}  // namespace unmei::x11
