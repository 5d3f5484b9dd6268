// SPDX-License-Identifier: MIT
// A clipboard manager for the tests, as a desktop runs one: it owns CLIPBOARD_MANAGER, and when a
// program that owns the clipboard asks it to save it (SAVE_TARGETS), fetches the clipboard's
// text, takes the clipboard over and serves that text from then on. Says "ready" on standard
// output once it owns CLIPBOARD_MANAGER. Stopped with SIGSTOP, it is a manager that never answers.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "x_test_client.h"

namespace {

using namespace unmei::test;

// Fetches the clipboard's text from its owner; waits for the answer as long as it takes.
std::string FetchClipboard(const XClient& client, xcb_atom_t clipboard, xcb_atom_t utf8,
                           xcb_atom_t property) {
    xcb_connection_t* x = client.x;
    xcb_convert_selection(x, client.window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(x);
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        std::free(event);
        if (notify) {
            break;
        }
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 1, client.window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
        nullptr);
    std::string text;
    if (reply) {
        text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return text;
}

}  // namespace

int main() {
    const XClient client = ConnectOrExit();
    xcb_connection_t* x = client.x;
    const xcb_atom_t manager = Atom(client, "CLIPBOARD_MANAGER");
    const xcb_atom_t clipboard = Atom(client, "CLIPBOARD");
    const xcb_atom_t saveTargets = Atom(client, "SAVE_TARGETS");
    const xcb_atom_t targets = Atom(client, "TARGETS");
    const xcb_atom_t utf8 = Atom(client, "UTF8_STRING");
    const xcb_atom_t saved = Atom(client, "_SAVED_CLIPBOARD");
    OwnOrExit(client, manager, "CLIPBOARD_MANAGER");

    std::string text;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.selection == manager && request.target == saveTargets) {
                text = FetchClipboard(client, clipboard, utf8, saved);
                xcb_set_selection_owner(x, client.window, clipboard, XCB_CURRENT_TIME);
                Notify(client, request, request.property);
            } else if (request.selection == clipboard && request.target == targets) {
                OfferText(client, request, targets, utf8);
            } else if (request.selection == clipboard && request.target == utf8) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    utf8, 8, static_cast<std::uint32_t>(text.size()), text.data());
                Notify(client, request, request.property);
            } else {
                Notify(client, request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}
