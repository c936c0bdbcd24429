/*
 * Reads the X clipboard by first asking who owns it: an empty result when nobody does, Qt's own
 * text when the owner window comes from this program's connection, and otherwise the separate
 * SelectionReader, bounded by the caller's timeout. Writing goes through QtClipboard. The watch
 * turns each owner change into a flag telling whether this program made the copy. Each read
 * queries the owner afresh, so a change of owner between calls is seen.
 */
#include "platform/x11/X11Clipboard.h"

#include "platform/qt/QtClipboard.h"
#include "platform/x11/X11Connection.h"

namespace Platform {

X11Clipboard::X11Clipboard(xcb_connection_t* qtConnection,
                           std::unique_ptr<X11::SelectionReader> reader)
    : m_qtConnection(qtConnection), m_reader(std::move(reader)) {}

X11Clipboard::~X11Clipboard() = default;

// Masking off the per-resource bits leaves the connection's base. For example, with base
// 0x01200000 and mask 0x001fffff, window 0x01200005 gives 0x01200000, a match.
bool X11Clipboard::ownedByThisProgram(xcb_window_t owner) const {
    // Every window Qt creates has an id from its connection's range.
    const xcb_setup_t* setup = xcb_get_setup(m_qtConnection);
    return (owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

ClipboardText X11Clipboard::readPlainText(std::chrono::milliseconds timeout) {
    const xcb_window_t owner = m_reader->owner();
    if (owner == XCB_NONE)
        return {};
    // The program's own text (the last result, or a copy from its windows) is at hand.
    if (ownedByThisProgram(owner)) {
        // When Qt has no text of its own, an empty result is returned, and the reader is never
        // tried for an owner that is this program.
        if (std::optional<std::string> ours = QtClipboard::ownText())
            return {ClipboardText::Status::Text, std::move(*ours)};
        return {};
    }
    return m_reader->read(timeout);
}

void X11Clipboard::setPlainText(std::string utf8) {
    QtClipboard().setPlainText(std::move(utf8));
}

bool X11Clipboard::watch(std::function<void(bool ownWrite)> onChange, std::string* why) {
    // An empty callback stops watching by handing watchOwner an empty function, and this branch
    // reports success.
    if (!onChange) {
        m_reader->watchOwner({});
        return true;
    }
    const bool watching =
        m_reader->watchOwner([this, onChange = std::move(onChange)](xcb_window_t owner) {
            // No owner (XCB_NONE) counts as a foreign change, not an own write.
            onChange(owner != XCB_NONE && ownedByThisProgram(owner));
        });
    if (!watching && why)
        *why = "the X server has no XFixes extension, which tells a program of each new copy.";
    return watching;
}

std::optional<std::vector<std::string>>
X11Clipboard::offeredTypes(std::chrono::milliseconds timeout) {
    const xcb_window_t owner = m_reader->owner();
    if (owner == XCB_NONE || ownedByThisProgram(owner))
        return std::nullopt; // nobody's, or the program's own: a reader here would wait on itself
    return m_reader->readTargets(timeout);
}

std::optional<std::string> X11Clipboard::readType(const std::string& type,
                                                  std::chrono::milliseconds timeout) {
    const xcb_window_t owner = m_reader->owner();
    // Same guard as offeredTypes: no owner, or an owner in this program, gives nullopt without a
    // request.
    if (owner == XCB_NONE || ownedByThisProgram(owner))
        return std::nullopt;
    return m_reader->readTarget(type, timeout);
}

void X11Clipboard::setReplacedListener(std::function<void()> listener) {
    m_watch.setListener(std::move(listener));
}

std::unique_ptr<Clipboard> makeX11Clipboard() {
    xcb_connection_t* connection = X11::qtConnection();
    if (!connection)
        return nullptr;
    auto reader = std::make_unique<X11::SelectionReader>();
    // Both Qt's xcb connection and a valid second connection in the reader are required; missing
    // either gives null.
    if (!reader->valid())
        return nullptr;
    return std::make_unique<X11Clipboard>(connection, std::move(reader));
}

} // namespace Platform
