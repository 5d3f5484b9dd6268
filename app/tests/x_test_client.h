// SPDX-License-Identifier: MIT
// What the tests' own X clients (clipboard_manager, selection_owner) share: a connection with a
// window of their own, atoms, taking a selection and answering a request for one.
#pragma once

#include <xcb/xcb.h>

#include <string_view>

namespace unmei::test {

// A connection to the display of DISPLAY and an input-only window of the client on it.
struct XClient {
    xcb_connection_t* x = nullptr;
    xcb_window_t window = XCB_NONE;
};

// Connects and makes the window; says so on standard error and ends the program where there is
// no display.
XClient ConnectOrExit();

// The atom of name.
xcb_atom_t Atom(const XClient& client, std::string_view name);

// Makes the client's window the owner of selection and says "ready" on standard output; says so on
// standard error and ends the program where another client keeps it.
void OwnOrExit(const XClient& client, xcb_atom_t selection, std::string_view name);

// Tells the requestor of request that its answer is in property (XCB_ATOM_NONE: no answer).
void Notify(const XClient& client, const xcb_selection_request_event_t& request,
            xcb_atom_t property);

// Answers request (for TARGETS) that the client offers its selection as TARGETS and UTF8_STRING.
void OfferText(const XClient& client, const xcb_selection_request_event_t& request,
               xcb_atom_t targets, xcb_atom_t utf8);

}  // namespace unmei::test
