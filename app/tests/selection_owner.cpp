// SPDX-License-Identifier: MIT
// selection_owner SELECTION WAY: owns the X selection SELECTION (CLIPBOARD or PRIMARY) and answers
// as WAY says. Two stall halfway through an answer, as a program that hangs: "targets" answers a
// request for the formats (TARGETS) and never one for the text; "pieces" answers a request for
// the text with the start of a transfer in pieces (INCR) and never sends a piece. "small-pieces"
// hands over its text, "1975/03/21" 500 times, in pieces (INCR) of 100 bytes, each once the last
// is taken. Says "ready" on standard output once it owns the selection.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

xcb_connection_t* x;

xcb_atom_t Atom(std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void Notify(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(x);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view way = argc == 3 ? argv[2] : "";
    if (way != "targets" && way != "pieces" && way != "small-pieces") {
        std::fputs("usage: selection_owner CLIPBOARD|PRIMARY targets|pieces|small-pieces\n",
                   stderr);
        return 2;
    }
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += "1975/03/21";
    }
    constexpr std::size_t kPiece = 100;
    // The transfer under way: its requestor, property and how much of the text it has been sent.
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    std::size_t sent = 0;
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    xcb_create_window(x, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = Atom(argv[1]);
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t incremental = Atom("INCR");
    xcb_set_selection_owner(x, window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "%s is taken\n", argv[1]);
        return 1;
    }
    std::free(owner);
    std::puts("ready");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    XCB_ATOM_ATOM, 32, 2, offered);
                Notify(request);
            } else if (way != "targets") {
                if (way == "small-pieces") {
                    requestor = request.requestor;
                    property = request.property;
                    sent = 0;
                    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(x, requestor, XCB_CW_EVENT_MASK, &events);
                }
                const auto size = static_cast<std::uint32_t>(text.size());
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    incremental, 32, 1, &size);
                Notify(request);
            }
        } else if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            // The requestor took the last piece (or the start): the next, an empty one at the end.
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == requestor && change->atom == property &&
                change->state == XCB_PROPERTY_DELETE) {
                const std::size_t length = std::min(kPiece, text.size() - sent);
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, requestor, property, utf8, 8,
                                    static_cast<std::uint32_t>(length), text.data() + sent);
                xcb_flush(x);
                sent += length;
                if (length == 0) {
                    requestor = XCB_NONE;
                }
            }
        }
        std::free(event);
    }
    return 0;
}
