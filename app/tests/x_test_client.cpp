// SPDX-License-Identifier: MIT
#include "x_test_client.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace unmei::test {

// Carries out the X requests that a selection owner needs, over XCB. ConnectOrExit yields the
// XClient that the other functions take, and OwnOrExit claims a selection for its window. An
// answer goes first into a property on the requestor's window, and Notify then announces it, as
// OfferText does for the formats.
XClient ConnectOrExit() {
    XClient client;
    client.x = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a non-null connection even on failure, so the error state has to be
    // asked for.
    if (xcb_connection_has_error(client.x) != 0) {
        std::fputs("no X display\n", stderr);
        std::exit(1);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(client.x)).data;
    client.window = xcb_generate_id(client.x);
    xcb_create_window(client.x, 0, client.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return client;
}

xcb_atom_t Atom(const XClient& client, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        client.x,
        xcb_intern_atom(client.x, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    // A null reply gives XCB_ATOM_NONE, and freeing null does nothing.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void OwnOrExit(const XClient& client, xcb_atom_t selection, std::string_view name) {
    xcb_set_selection_owner(client.x, client.window, selection, XCB_CURRENT_TIME);
    // Setting an owner brings no reply; asking back shows who holds the selection before "ready"
    // goes out.
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        client.x, xcb_get_selection_owner(client.x, selection), nullptr);
    const bool owned = owner != nullptr && owner->owner == client.window;
    std::free(owner);
    if (!owned) {
        std::fprintf(stderr, "%s is taken\n", std::string(name).c_str());
        std::exit(1);
    }
    std::puts("ready");
    // Output to a pipe is buffered, so a waiting reader might otherwise not see "ready" while the
    // program runs on.
    std::fflush(stdout);
}

void Notify(const XClient& client, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    // Time, requestor, selection and target repeat the request's, so that the requestor can match
    // the answer to it.
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(client.x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    // Also sends any property change the caller queued before this.
    xcb_flush(client.x);
}

void OfferText(const XClient& client, const xcb_selection_request_event_t& request,
               xcb_atom_t targets, xcb_atom_t utf8) {
    const xcb_atom_t offered[] = {targets, utf8};
    // Two items of 32 bits, one for each atom in offered.
    xcb_change_property(client.x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        XCB_ATOM_ATOM, 32, 2, offered);
    Notify(client, request, request.property);
}

}  // namespace unmei::test
