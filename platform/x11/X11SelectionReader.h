#pragma once
// Reads the CLIPBOARD selection's plain text from another X client without blocking: the
// requests go out on a connection of this reader's own, their answers come back through the
// event loop, and one deadline bounds the whole read.

#include "platform/Clipboard.h"
#include "platform/ClipboardTypes.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

class QSocketNotifier;

namespace Platform {
class DeadlineLoop;
}

namespace Platform::X11 {

class SelectionReader {
public:
    // Connects to the X server named by $DISPLAY; valid() says whether that worked. Needs a
    // QCoreApplication; main thread only.
    SelectionReader();
    ~SelectionReader();
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    bool valid() const;

    // The window that owns CLIPBOARD now (XCB_NONE: nobody). Asks the server, not the owner.
    xcb_window_t owner();

    // The owner's plain text under the first of ClipboardTypes::kPlainText that the owner
    // offers, large texts through INCR. Runs the
    // event loop until the text is in, the owner refuses, `timeout` has passed (for the whole
    // read) or the application quits. Each read uses a window of its own, destroyed at the
    // end, so an owner that answers late can never feed a later read. Not reentrant: a read
    // started while another waits finds no text.
    ClipboardText read(std::chrono::milliseconds timeout);

    // The names of the targets the owner offers, read as `read` reads the text; nothing when
    // the owner does not list them in time.
    std::optional<std::vector<std::string>> readTargets(std::chrono::milliseconds timeout);
    // The owner's bytes under the target `name`, as they come (no decoding); nothing when it
    // refuses or does not answer in time.
    std::optional<std::string> readTarget(const std::string& name,
                                          std::chrono::milliseconds timeout);

    // Calls `onOwner` with the new owner each time a client takes CLIPBOARD, through the
    // XFixes extension; an empty handler stops. False when the server lacks XFixes.
    bool watchOwner(std::function<void(xcb_window_t owner)> onOwner);

private:
    struct Transfer;
    enum class Want { Text, Targets, Raw };

    // Runs one transfer that starts by asking for `first`, until it ends or `timeout` passes.
    ClipboardText transfer(Want want, xcb_atom_t first, std::chrono::milliseconds timeout,
                           std::vector<xcb_atom_t>* offered);
    // Events that a reply read from the connection outside pump() are served on the next turn
    // of the event loop, since the socket will not say so again.
    void pumpSoon();

    void intern();
    void pump();
    void handle(const xcb_generic_event_t& event);
    void request(xcb_atom_t target);
    void requestNextCandidate();
    void received(xcb_atom_t type, std::uint8_t format, std::string bytes);
    void finish(ClipboardText result);
    std::optional<std::string> takeProperty(xcb_atom_t* type, std::uint8_t* format);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<Transfer> m_transfer;
    DeadlineLoop* m_wait = nullptr; // the read waiting, ended by finish()
    std::function<void(xcb_window_t)> m_onOwner;
    std::uint8_t m_xfixesFirstEvent = 0;
    bool m_xfixesSelected = false;

    // The atom of a plain-text target, by its name in ClipboardTypes::kPlainText.
    xcb_atom_t textTarget(std::string_view name) const;
    // What is asked for when the owner cannot list its targets.
    std::vector<xcb_atom_t> fallbackTargets() const;

    // Atoms, interned once; m_textTargets in the order of ClipboardTypes::kPlainText.
    xcb_atom_t m_clipboard = XCB_NONE, m_targets = XCB_NONE, m_incr = XCB_NONE,
               m_compoundText = XCB_NONE, m_property = XCB_NONE;
    std::array<xcb_atom_t, ClipboardTypes::kPlainText.size()> m_textTargets{};
};

// The text in `bytes` as UTF-8, read by the type the owner gave it; nothing when the bytes
// are not what the type says (not UTF-8 for the UTF-8 types, anything but ASCII for
// COMPOUND_TEXT, an unknown type).
enum class TextType { Utf8, Latin1, CompoundText, Other };
std::optional<std::string> decodeSelectionText(TextType type, std::string bytes);

} // namespace Platform::X11
