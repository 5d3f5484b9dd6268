// SPDX-License-Identifier: MIT
// selection_owner SELECTION WAY: owns the X selection SELECTION (CLIPBOARD or PRIMARY) and answers
// as WAY says. Two stall halfway through an answer, as a program that hangs: "targets" answers a
// request for the formats (TARGETS) and never one for the text; "pieces" answers a request for
// the text with the start of a transfer in pieces (INCR) and never sends a piece. "small-pieces"
// hands over its text, "1975/03/21" 500 times, in pieces (INCR) of 100 bytes, each once the last
// is taken. Says "ready" on standard output once it owns the selection.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "x_test_client.h"

using namespace unmei::test;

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
    const XClient client = ConnectOrExit();
    xcb_connection_t* x = client.x;
    const xcb_atom_t targets = Atom(client, "TARGETS");
    const xcb_atom_t utf8 = Atom(client, "UTF8_STRING");
    const xcb_atom_t incremental = Atom(client, "INCR");
    OwnOrExit(client, Atom(client, argv[1]), argv[1]);

    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                OfferText(client, request, targets, utf8);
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
                Notify(client, request, request.property);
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
