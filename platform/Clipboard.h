#pragma once
// The system clipboard (the one copy and paste use), as plain UTF-8 text.

#include <chrono>
#include <stdexcept>
#include <string>

namespace Platform {

// What a read of the clipboard's plain text found.
struct ClipboardText {
    enum class Status {
        Text,       // `utf8` holds the text, well-formed UTF-8 (possibly empty)
        NoText,     // no owner, or no plain text among what it offers
        Unreadable, // text whose bytes are not what they claim (not UTF-8 where UTF-8 is
                    // declared): reading it would need replacement characters
        TimedOut,   // the owner did not hand the text over before the deadline
        Cancelled,  // the application began to quit while the read was waiting
    };
    Status status = Status::NoText;
    std::string utf8;
};

// The clipboard could not be reached (a read) or did not take the text (a write); it is left
// as it was. what() says why, as a sentence for the user.
class ClipboardError : public std::runtime_error {
public:
    enum class Kind { Read, Write };
    ClipboardError(Kind kind, const std::string& why) : std::runtime_error(why), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The plain text on the clipboard. Returns within `timeout`, which bounds the whole
    // read (every request to the owner together); the event loop keeps running meanwhile,
    // so timers, D-Bus and signals are served while another application answers. A read
    // that fails leaves the clipboard as it was. Throws ClipboardError when the clipboard
    // cannot be reached at all.
    virtual ClipboardText readPlainText(std::chrono::milliseconds timeout) = 0;
    // Replaces everything on the clipboard with this one plain text. Throws ClipboardError
    // when the clipboard did not take it.
    virtual void setPlainText(std::string utf8) = 0;
};

} // namespace Platform
