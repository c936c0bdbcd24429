// A clipboard owner that misbehaves on request, for the conversion tests.
//
// usage: clipboard_owner TARGET HEX [--also TARGET HEX]... [--delay MS | --silent]
//
// Takes CLIPBOARD and offers the bytes HEX (two hex digits each) as TARGET, format 8, with
// TARGETS listing TARGETS and TARGET; each --also offers more bytes under another target
// beside it (rich text, a password manager's hint). --delay MS answers each request MS milliseconds
// after it came; --silent never answers. Reports on stdout, one line each: "owning" once it holds
// the selection, "request NAME" for each request, "lost" when another client takes the selection
// (and then exits).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

// xcb replies are allocated with malloc and must be released with free; this type does so on every
// return path.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // Interns the name, creating the atom if the server lacks it, and waits for the round trip; a
    // failed request gives XCB_NONE.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_NONE;
}

std::string atomName(xcb_connection_t* c, xcb_atom_t a) {
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr), &std::free);
    // "?" stands for a lookup that failed; the reply's name is not NUL-terminated, so its length
    // bounds the copy.
    if (!reply)
        return "?";
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe is fully buffered, so each line is flushed for a test reading it to see it
    // at once.
    std::fflush(stdout);
}

std::string fromHex(const char* hex) {
    std::string bytes;
    // Two digits per byte: "48690a" gives "Hi\n"; a trailing odd digit is dropped.
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes += static_cast<char>(std::strtoul(std::string(hex + i, 2).c_str(), nullptr, 16));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: clipboard_owner TARGET HEX [--also TARGET HEX]... "
                             "[--delay MS | --silent]\n");
        return 2;
    }
    struct Offer {
        std::string name;
        std::string bytes;
        xcb_atom_t atom = XCB_NONE;
    };
    std::vector<Offer> offers{{argv[1], fromHex(argv[2])}};
    int delayMs = 0;
    bool silent = false;
    // Unknown arguments, and a --delay or --also missing its values, are skipped without a word.
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--silent") == 0)
            silent = true;
        else if (std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc)
            delayMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--also") == 0 && i + 2 < argc) {
            offers.push_back({argv[i + 1], fromHex(argv[i + 2])});
            i += 2;
        }
    }

    // A null display name takes $DISPLAY; xcb_connect returns a connection object even on failure,
    // hence the error check.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clipboard_owner: cannot connect to the X server\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t targets = atom(c, "TARGETS");
    for (Offer& offer : offers)
        offer.atom = atom(c, offer.name.c_str());

    // A timestamp for the ownership, from a property change on our own window.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // Appending zero bytes changes nothing, but the server still sends PropertyNotify with its
    // current time, which the ownership then uses instead of CurrentTime.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        "");
    xcb_flush(c);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The mask clears the bit that marks an event as sent by another client; every other event
        // before the first PropertyNotify is dropped.
        const bool isProperty = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        if (isProperty)
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (isProperty)
            break;
    }
    xcb_set_selection_owner(c, window, clipboard, time);
    // Setting the owner has no reply, so the owner is read back; "owning" is said only once it is
    // confirmed.
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "clipboard_owner: could not take the clipboard\n");
        return 2;
    }
    say("owning");

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const std::uint8_t type = event->response_type & 0x7f;
        // Losing the selection ends the loop, and the program then disconnects and exits with 0.
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            say("lost");
            break;
        }
        if (type != XCB_SELECTION_REQUEST) {
            std::free(event);
            continue;
        }
        const xcb_selection_request_event_t request =
            *reinterpret_cast<xcb_selection_request_event_t*>(event);
        std::free(event);
        say("request " + atomName(c, request.target));
        // A silent owner sends no SelectionNotify, so the requestor is left to its own timeout.
        if (silent)
            continue;
        // The sleep blocks the whole loop, so later requests, and a SelectionClear, wait behind
        // it.
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

        // A requestor that names no property gets the reply in a property named after the target,
        // as ICCCM asks for obsolete clients.
        xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
        const auto asked = std::find_if(offers.begin(), offers.end(),
                                        [&](const Offer& o) { return o.atom == request.target; });
        if (request.target == targets) {
            // Example: UTF8_STRING with --also text/html answers TARGETS with [TARGETS,
            // UTF8_STRING, text/html], as 32-bit atoms.
            std::vector<xcb_atom_t> offered{targets};
            for (const Offer& offer : offers)
                offered.push_back(offer.atom);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(offered.size()),
                                offered.data());
        } else if (asked != offers.end()) {
            // The property's type is the target atom itself, holding the bytes with format 8.
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, asked->atom,
                                8, static_cast<std::uint32_t>(asked->bytes.size()),
                                asked->bytes.data());
        } else {
            // A target that is not offered is refused by a SelectionNotify whose property is None.
            property = XCB_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        // With an empty event mask, the event goes to the client that created the requestor
        // window.
        xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
    }
    // Reached after losing the selection, or when the connection breaks and the wait returns null.
    xcb_disconnect(c);
    return 0;
}
