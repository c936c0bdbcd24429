/*
 * Reads the CLIPBOARD selection from another X client over a connection of its own, which a socket
 * notifier drains through pump() whenever data arrives. A read creates an input-only window, asks
 * the owner to convert the selection into a property on it, and runs a DeadlineLoop until finish()
 * stores a result. handle() routes SelectionNotify and PropertyNotify events through
 * takeProperty() into received(), which either finishes or asks for another target. At most one
 * Transfer lives in m_transfer at a time, and m_wait links finish() to the waiting loop. XFixes
 * owner-change events come through the same pump and go to m_onOwner.
 */
#include "platform/x11/X11SelectionReader.h"

#include "platform/DeadlineLoop.h"
#include "platform/x11/X11Connection.h"
#include "text/Utf8.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>
#include <xcb/xfixes.h>

namespace Platform::X11 {

namespace {

// What a reply carries at most, in 32-bit units: everything (the server sends what there is).
constexpr std::uint32_t kWholeProperty = UINT32_MAX / 4;

// A conversion is asked for with CurrentTime: this connection sees no user events that could
// give it a better timestamp, and the owner that holds the selection now is the one wanted.
constexpr xcb_timestamp_t kNow = XCB_CURRENT_TIME;

} // namespace

std::optional<std::string> decodeSelectionText(TextType type, std::string bytes) {
    switch (type) {
    case TextType::Utf8:
        // A single invalid sequence rejects the whole text; nothing is repaired or dropped.
        if (Utf8::firstInvalid(bytes))
            return std::nullopt;
        return bytes;
    case TextType::Latin1:
        return Utf8::fromLatin1(bytes);
    case TextType::CompoundText:
        // Compound text switches character sets with escape sequences; only its plain ASCII
        // part reads the same in every set.
        if (std::any_of(bytes.begin(), bytes.end(), [](char c) {
                const auto b = static_cast<unsigned char>(c);
                // 0x1B (ESC) and 0x9B (CSI) begin the sequences that switch character sets, and
                // any byte from 0x80 up belongs to a non-ASCII set. For example, "abc" passes
                // unchanged, while "caf" followed by 0xE9 gives nothing.
                return b >= 0x80 || b == 0x1B || b == 0x9B;
            }))
            return std::nullopt;
        return bytes;
    case TextType::Other:
        break;
    }
    // TextType::Other, and any value the switch does not list, always yields nothing.
    return std::nullopt;
}

// One read under way.
struct SelectionReader::Transfer {
    // Which of read, readTargets or readTarget started this transfer; received() treats the same
    // answer differently for each.
    Want want = Want::Text;
    std::vector<xcb_atom_t> offered; // Want::Targets: what the owner listed
    xcb_window_t window = XCB_NONE;
    xcb_atom_t requested = XCB_NONE;       // the target of the conversion under way
    std::vector<xcb_atom_t> candidates;    // targets still to try when one is refused
    bool incremental = false;              // INCR: chunks arrive as property changes
    // Type and format are taken from the first chunk only; the empty closing chunk does not change
    // them.
    xcb_atom_t incrementalType = XCB_NONE; // the type of the first chunk
    std::uint8_t incrementalFormat = 0;
    // Accumulates INCR chunks, capped by maxPlainTextBytes().
    std::string data;
    // Set once by finish(). Once it is set, handle() ignores further events and transfer() stops
    // waiting.
    std::optional<ClipboardText> result;
};

SelectionReader::SelectionReader() {
    int screenNumber = 0;
    // A null display name makes xcb use $DISPLAY.
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even on failure, so it is freed here. It is nulled
    // so that valid() stays false and every public call returns early.
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_root = defaultRootWindow(m_connection);
    intern();
    // Each time the socket becomes readable, pump() drains every queued event.
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                   QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { pump(); });
}

SelectionReader::~SelectionReader() {
    // The notifier goes first, so the socket is no longer watched when the connection closes it.
    m_notifier.reset();
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool SelectionReader::valid() const {
    return m_connection && !xcb_connection_has_error(m_connection);
}

void SelectionReader::intern() {
    struct Name {
        std::string_view text;
        xcb_atom_t* atom;
    };
    std::vector<Name> names = {
        {"CLIPBOARD", &m_clipboard},
        {"TARGETS", &m_targets},
        {"INCR", &m_incr},
        {"COMPOUND_TEXT", &m_compoundText},
        {"TOVALIN_DOVE_SELECTION", &m_property},
    };
    for (std::size_t i = 0; i < m_textTargets.size(); ++i)
        names.push_back({ClipboardTypes::kPlainText[i].name, &m_textTargets[i]});
    // All intern requests are sent before any reply is awaited, so the round trips overlap into
    // one wait instead of one per atom.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const Name& name : names)
        cookies.push_back(xcb_intern_atom(
            m_connection, 0, static_cast<std::uint16_t>(name.text.size()), name.text.data()));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // An atom whose reply fails stays XCB_NONE. Passing 0 for only_if_exists creates atoms
        // that do not yet exist.
        auto reply = takeReply(xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
        *names[i].atom = reply ? reply->atom : XCB_NONE;
    }
}

xcb_atom_t SelectionReader::textTarget(std::string_view name) const {
    // m_textTargets[i] belongs to kPlainText[i]; a name not in the list gives XCB_NONE.
    for (std::size_t i = 0; i < m_textTargets.size(); ++i)
        if (ClipboardTypes::kPlainText[i].name == name)
            return m_textTargets[i];
    return XCB_NONE;
}

std::vector<xcb_atom_t> SelectionReader::fallbackTargets() const {
    // UTF-8 comes first; requestNextCandidate() tries these targets in this order.
    return {textTarget(ClipboardTypes::kUtf8String), textTarget(ClipboardTypes::kLatin1String)};
}

xcb_window_t SelectionReader::owner() {
    if (!valid())
        return XCB_NONE;
    auto reply = takeReply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr));
    // The synchronous reply may have pulled events into xcb's queue without the socket signalling
    // again.
    pumpSoon();
    return reply ? reply->owner : XCB_NONE;
}

void SelectionReader::pumpSoon() {
    // Only scheduled when a handler is set. A read's own events are drained by the pump() call in
    // transfer(). Using m_notifier as context drops the timer if the notifier is gone.
    if (m_onOwner)
        QTimer::singleShot(0, m_notifier.get(), [this] { pump(); });
}

bool SelectionReader::watchOwner(std::function<void(xcb_window_t owner)> onOwner) {
    if (!valid())
        return false;
    // XFixes is selected once per connection. Later calls only swap the handler.
    if (!m_xfixesSelected && onOwner) {
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(m_connection, &xcb_xfixes_id);
        if (!extension || !extension->present)
            return false;
        // XFixes needs QueryVersion before its other requests; a failed reply means the extension
        // cannot be used.
        auto version = takeReply(xcb_xfixes_query_version_reply(
            m_connection,
            xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION,
                                     XCB_XFIXES_MINOR_VERSION),
            nullptr));
        if (!version)
            return false;
        // The selection-notify event code is this base plus XCB_XFIXES_SELECTION_NOTIFY.
        m_xfixesFirstEvent = extension->first_event;
        xcb_xfixes_select_selection_input(m_connection, m_root, m_clipboard,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        xcb_flush(m_connection);
        m_xfixesSelected = true;
    }
    // An empty handler stops the callbacks, but the selection input stays selected; handle() drops
    // those events.
    m_onOwner = std::move(onOwner);
    pumpSoon();
    return true;
}

ClipboardText SelectionReader::read(std::chrono::milliseconds timeout) {
    // Starts with TARGETS, so that the owner's list decides which text target is asked for.
    return transfer(Want::Text, m_targets, timeout, nullptr);
}

std::optional<std::vector<std::string>>
SelectionReader::readTargets(std::chrono::milliseconds timeout) {
    std::vector<xcb_atom_t> atoms;
    // For Want::Targets, Status::Text only means that the list came in; the atoms come back
    // through `atoms`.
    if (transfer(Want::Targets, m_targets, timeout, &atoms).status != ClipboardText::Status::Text)
        return std::nullopt;
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    cookies.reserve(atoms.size());
    // Every name request goes out before any reply is read.
    for (const xcb_atom_t atom : atoms)
        cookies.push_back(xcb_get_atom_name(m_connection, atom));
    std::vector<std::string> names;
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        auto reply = takeReply(xcb_get_atom_name_reply(m_connection, cookie, nullptr));
        // Atoms whose name cannot be fetched are skipped, so `names` can be shorter than `atoms`.
        if (reply)
            names.emplace_back(
                xcb_get_atom_name_name(reply.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }
    pumpSoon();
    return names;
}

std::optional<std::string> SelectionReader::readTarget(const std::string& name,
                                                       std::chrono::milliseconds timeout) {
    if (!valid())
        return std::nullopt;
    // only_if_exists is 0, so interning an unknown name creates its atom.
    auto atom = takeReply(xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    pumpSoon();
    if (!atom)
        return std::nullopt;
    // Want::Raw makes received() return the bytes undecoded, even when `name` is TARGETS.
    ClipboardText raw = transfer(Want::Raw, atom->atom, timeout, nullptr);
    if (raw.status != ClipboardText::Status::Text)
        return std::nullopt;
    return std::move(raw.utf8);
}

ClipboardText SelectionReader::transfer(Want want, xcb_atom_t first,
                                        std::chrono::milliseconds timeout,
                                        std::vector<xcb_atom_t>* offered) {
    // Returns a default ClipboardText when the connection is unusable or another read is already
    // waiting.
    if (!valid() || m_transfer)
        return {};
    m_transfer = std::make_unique<Transfer>();
    Transfer& transfer = *m_transfer;
    transfer.want = want;

    // A window of this read's own receives the answers; PropertyNotify carries INCR chunks.
    transfer.window = xcb_generate_id(m_connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // A 1×1 input-only child of the root, never mapped, whose event mask delivers the
    // PropertyNotify events that carry INCR chunks.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, transfer.window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    request(first);

    bool timedOut = false;
    if (!transfer.result) {
        // The single deadline covers the whole read, including fallback targets and every INCR
        // chunk.
        DeadlineLoop wait{QDeadlineTimer(timeout)};
        // This lets finish(), called from handle(), end the loop early.
        m_wait = &wait;
        pump(); // answers that came in with the replies above; finish() ends the wait
        // A loop that ends without a result and without timing out (for example, when the
        // application quits) is reported as Cancelled.
        timedOut = wait.run() == DeadlineLoop::Wait::TimedOut;
        m_wait = nullptr;
    }

    ClipboardText result;
    if (transfer.result)
        result = std::move(*transfer.result);
    else
        result.status =
            timedOut ? ClipboardText::Status::TimedOut : ClipboardText::Status::Cancelled;
    // The list is handed out even on failure, when it is empty.
    if (offered)
        *offered = std::move(transfer.offered);
    // Whatever the owner still sends to this window goes nowhere.
    xcb_destroy_window(m_connection, transfer.window);
    xcb_flush(m_connection);
    // Clearing m_transfer lets the next read start.
    m_transfer.reset();
    return result;
}

void SelectionReader::request(xcb_atom_t target) {
    // Each attempt starts clean, so a retried target never inherits the INCR state or data of the
    // one before.
    m_transfer->requested = target;
    m_transfer->incremental = false;
    m_transfer->data.clear();
    // Clears any leftover value on this window before the owner writes its answer.
    xcb_delete_property(m_connection, m_transfer->window, m_property);
    xcb_convert_selection(m_connection, m_transfer->window, m_clipboard, target, m_property, kNow);
    xcb_flush(m_connection);
}

void SelectionReader::requestNextCandidate() {
    std::vector<xcb_atom_t>& candidates = m_transfer->candidates;
    // With no target left, the read ends with a default result.
    if (candidates.empty()) {
        finish({});
        return;
    }
    const xcb_atom_t next = candidates.front();
    candidates.erase(candidates.begin());
    request(next);
}

void SelectionReader::pump() {
    while (m_connection) {
        xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
        if (!event)
            break;
        // takeReply owns the event, so it is freed after handle() returns.
        auto owned = takeReply(event);
        handle(*owned);
    }
    // A broken connection delivers no further events, so without this the read would wait for its
    // full deadline.
    if (m_transfer && !m_transfer->result && xcb_connection_has_error(m_connection))
        finish({}); // the X server went away
}

// The get-property request is sent with delete set to 1. kWholeProperty is counted in 32-bit
// units; UINT32_MAX / 4 keeps the byte count (×4) within 32 bits.
std::optional<std::string> SelectionReader::takeProperty(xcb_atom_t* type, std::uint8_t* format) {
    // Deleting while reading tells an INCR owner that the next chunk may come.
    auto reply = takeReply(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 1, m_transfer->window, m_property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kWholeProperty),
                               nullptr));
    xcb_flush(m_connection);
    if (!reply)
        return std::nullopt;
    *type = reply->type;
    *format = reply->format;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // A negative length is read as zero bytes.
    return std::string(bytes, static_cast<std::size_t>(std::max(length, 0)));
}

void SelectionReader::handle(const xcb_generic_event_t& event) {
    // The top bit marks events sent with SendEvent. Masking it treats owners' SelectionNotify,
    // which they send that way, like server-generated events.
    const std::uint8_t type = event.response_type & 0x7f;
    // Owner changes are served whether or not a read is under way.
    if (m_xfixesSelected && type == m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
        if (notify.selection == m_clipboard && m_onOwner)
            m_onOwner(notify.owner);
        return;
    }
    // Events that arrive outside a read, or after its result, are dropped.
    if (!m_transfer || m_transfer->result)
        return;
    Transfer& transfer = *m_transfer;

    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        // The answer must match this window, this selection and the target asked for last, so a
        // late answer to an earlier target is ignored. During INCR, any further SelectionNotify is
        // ignored.
        if (notify.requestor != transfer.window || notify.selection != m_clipboard ||
            notify.target != transfer.requested || transfer.incremental)
            return;
        if (notify.property == XCB_NONE) {
            // Refused. An owner that cannot list its targets may still give text.
            if (transfer.requested == m_targets && transfer.want == Want::Text)
                transfer.candidates = fallbackTargets();
            requestNextCandidate();
            return;
        }
        xcb_atom_t propertyType = XCB_NONE;
        std::uint8_t format = 0;
        std::optional<std::string> bytes = takeProperty(&propertyType, &format);
        // XCB_NONE as the type means that the property does not exist.
        if (!bytes || propertyType == XCB_NONE) {
            requestNextCandidate(); // "converted", but into nothing
        } else if (propertyType == m_incr) {
            transfer.incremental = true; // the property was deleted: the chunks follow
            transfer.incrementalType = XCB_NONE;
        } else {
            received(propertyType, format, std::move(*bytes));
        }
        return;
    }

    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Only NEW_VALUE counts. The deletions made by takeProperty produce DELETE notifications,
        // which are ignored here.
        if (!transfer.incremental || notify.window != transfer.window ||
            notify.atom != m_property || notify.state != XCB_PROPERTY_NEW_VALUE)
            return;
        xcb_atom_t chunkType = XCB_NONE;
        std::uint8_t format = 0;
        std::optional<std::string> chunk = takeProperty(&chunkType, &format);
        // A failed property read ends the transfer with a default result.
        if (!chunk) {
            finish({});
            return;
        }
        if (transfer.incrementalType == XCB_NONE) {
            transfer.incrementalType = chunkType;
            transfer.incrementalFormat = format;
        }
        // For example, chunks of 4000, 4000 and 1000 bytes, then an empty chunk, hand 9000 bytes
        // to received().
        if (!chunk->empty()) {
            transfer.data += *chunk;
            // The limit is checked after each chunk, so the read stops at the first chunk that
            // crosses it.
            if (transfer.data.size() > maxPlainTextBytes()) {
                transfer.data = {};
                finish({ClipboardText::Status::TooLarge, {}});
            }
            return;
        }
        // An empty chunk ends the transfer.
        transfer.incremental = false;
        // std::exchange moves the bytes out and leaves data empty.
        received(transfer.incrementalType, transfer.incrementalFormat,
                 std::exchange(transfer.data, {}));
    }
}

void SelectionReader::received(xcb_atom_t type, std::uint8_t format, std::string bytes) {
    Transfer& transfer = *m_transfer;
    if (transfer.requested == m_targets && transfer.want != Want::Raw) {
        // A TARGETS list must be of type ATOM in format 32; anything else is handled like a
        // refusal.
        if (type != XCB_ATOM_ATOM || format != 32) {
            if (transfer.want == Want::Text)
                transfer.candidates = fallbackTargets();
            requestNextCandidate();
            return;
        }
        // xcb delivers format-32 data as 32-bit units, one per atom, so 12 bytes give 3 atoms.
        // Leftover bytes are dropped by the division.
        std::vector<xcb_atom_t> offered(bytes.size() / sizeof(xcb_atom_t));
        std::memcpy(offered.data(), bytes.data(), offered.size() * sizeof(xcb_atom_t));
        if (transfer.want == Want::Targets) {
            transfer.offered = std::move(offered);
            finish({ClipboardText::Status::Text, {}});
            return;
        }
        // The first plain-text target the owner offers; the others are not tried: when the
        // owner's best text cannot be read, a worse form of it is no better.
        for (const xcb_atom_t wanted : m_textTargets) {
            if (std::find(offered.begin(), offered.end(), wanted) != offered.end()) {
                request(wanted);
                return;
            }
        }
        finish({}); // no plain text on offer (an image, files...)
        return;
    }

    if (transfer.want == Want::Raw) {
        // Raw bytes are returned whatever their type and format.
        finish({ClipboardText::Status::Text, std::move(bytes)});
        return;
    }
    // The type of the answer says what its bytes are; TEXT as a type says nothing.
    TextType textType = type == m_compoundText ? TextType::CompoundText : TextType::Other;
    for (std::size_t i = 0; i < m_textTargets.size(); ++i) {
        if (type != m_textTargets[i])
            continue;
        // OwnersChoice leaves textType as CompoundText or Other, set above.
        switch (ClipboardTypes::kPlainText[i].encoding) {
        case ClipboardTypes::Encoding::Utf8:
            textType = TextType::Utf8;
            break;
        case ClipboardTypes::Encoding::Latin1:
            textType = TextType::Latin1;
            break;
        case ClipboardTypes::Encoding::OwnersChoice:
            break;
        }
    }
    // Text must come in 8-bit units; any other format makes the answer Unreadable.
    if (format != 8)
        textType = TextType::Other;
    // A single-shot answer is held to the same size limit as INCR data.
    if (bytes.size() > maxPlainTextBytes()) {
        finish({ClipboardText::Status::TooLarge, {}});
        return;
    }
    std::optional<std::string> text = decodeSelectionText(textType, std::move(bytes));
    if (!text)
        finish({ClipboardText::Status::Unreadable, {}});
    else
        finish({ClipboardText::Status::Text, std::move(*text)});
}

void SelectionReader::finish(ClipboardText result) {
    // The result is stored before the loop ends; transfer() reads it after wait.run() returns.
    m_transfer->result = std::move(result);
    // Ending the loop makes wait.run() return before the deadline.
    if (m_wait)
        m_wait->end();
}

} // namespace Platform::X11
