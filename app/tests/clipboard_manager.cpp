// SPDX-License-Identifier: MIT
// A clipboard manager for the tests, as a desktop runs one: it owns CLIPBOARD_MANAGER, and when a
// program that owns the clipboard asks it to save it (SAVE_TARGETS), fetches the clipboard's
// text, takes the clipboard over and serves that text from then on. Says "ready" on standard
// output once it owns CLIPBOARD_MANAGER. Stopped with SIGSTOP, it is a manager that never answers.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Runs as one event loop in main that answers selection requests one at a time, blocking while it
// does so. A save request leads through FetchClipboard into main's text buffer. Later requests for
// the clipboard are served from that buffer, and Notify closes each exchange. The functions share
// the connection and the window set here, so main must fill both before it calls them.
xcb_connection_t* x;
xcb_window_t window;

// Creates the atom if the server does not know the name yet, and waits for the reply. A failed
// request gives XCB_ATOM_NONE.
xcb_atom_t Atom(std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Tells the requestor that its request is finished. A property of XCB_ATOM_NONE means refusal, so
// an answer's data must be written to the property before this call.
void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // With an empty event mask the server delivers the event to the client that created the
    // requestor window.
    xcb_send_event(x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(x);
}

// Fetches the clipboard's text from its owner; waits for the answer as long as it takes.
std::string FetchClipboard(xcb_atom_t clipboard, xcb_atom_t utf8, xcb_atom_t property) {
    xcb_convert_selection(x, window, clipboard, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(x);
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        // The top bit marks events sent by another client, as selection answers are: 159 & 0x7f
        // gives 31, XCB_SELECTION_NOTIFY.
        const bool notify = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        std::free(event);
        if (notify) {
            break;
        }
    }
    // The 1 deletes the property once it has been read to its end. The length counts 4-byte units,
    // so 1 << 24 allows 64 MiB.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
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
    x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    window = xcb_generate_id(x);
    // The window is never mapped. It exists to own selections and to receive the fetched text as a
    // property.
    xcb_create_window(x, 0, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER");
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t saved = Atom("_SAVED_CLIPBOARD");
    xcb_set_selection_owner(x, window, manager, XCB_CURRENT_TIME);
    // Setting an owner brings no reply, so the owner is read back before "ready" is printed.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, manager), nullptr);
    if (!owner || owner->owner != window) {
        std::fputs("CLIPBOARD_MANAGER is taken\n", stderr);
        return 1;
    }
    std::free(owner);
    std::puts("ready");
    // Output to a pipe is buffered, so without the flush a waiting test would not see the line.
    std::fflush(stdout);

    std::string text;
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.selection == manager && request.target == saveTargets) {
                text = FetchClipboard(clipboard, utf8, saved);
                // Ownership changes after the fetch, because earlier the conversion request would
                // come back to this blocked program. Notify comes last, so the asking program
                // hears of success once the text is held here.
                xcb_set_selection_owner(x, window, clipboard, XCB_CURRENT_TIME);
                Notify(request, request.property);
            } else if (request.selection == clipboard && request.target == targets) {
                const xcb_atom_t offered[] = {targets, utf8};
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    XCB_ATOM_ATOM, 32, 2, offered);
                Notify(request, request.property);
            } else if (request.selection == clipboard && request.target == utf8) {
                // Format 8 makes the length a count of bytes, which is what text.size() gives for
                // UTF-8.
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                    utf8, 8, static_cast<std::uint32_t>(text.size()), text.data());
                Notify(request, request.property);
            } else {
                // Refuses other targets as well, so that a requestor is not left waiting for an
                // answer.
                Notify(request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}
