// SPDX-License-Identifier: MIT
// The few questions the window asks the X server itself, beside Qt: an atom, a selection's owner,
// a window's property. Each blocks only on the X server, which answers at once, never on another
// program. Linux and the other X11 systems only.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace unmei::x11 {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// A reply of xcb, freed with it.
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* x) const { xcb_disconnect(x); }
};

// A connection of the program's own to an X server, closed with it.
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The display that Qt's xcb platform connects to when started with the arguments argv: the one
// its -display (or --display) argument names, else nullptr, which xcb reads as DISPLAY's.
const char* QtDisplayName(int argc, char** argv);

// A connection to display (nullptr: DISPLAY's) and the root window of the screen it names, the
// screen Qt takes for its first; a null connection where there is no such display.
struct Display {
    Connection x;
    xcb_window_t root = XCB_NONE;
};
Display Connect(const char* display);

// Qt's own connection to the X server, so to the display Qt was started on; nullptr where Qt
// runs on another platform than xcb or no application exists yet.
xcb_connection_t* QtConnection();

// The atom of name; XCB_ATOM_NONE where the server gave none.
xcb_atom_t Atom(xcb_connection_t* x, std::string_view name);

// The window that owns selection; XCB_NONE where none does.
xcb_window_t SelectionOwner(xcb_connection_t* x, xcb_atom_t selection);

// A property's type and its first bytes.
struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::string value;
};

// The first maxBytes of property of window, of any type, in 8-bit units; removed from the window
// with remove once read. A missing property has the type XCB_ATOM_NONE.
Property ReadProperty(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, bool remove,
                      std::uint32_t maxBytes);

}  // namespace unmei::x11
