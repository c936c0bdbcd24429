#pragma once
// The system clipboard (the one copy and paste use), as plain UTF-8 text.

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Platform {

// The largest text a read takes in, in bytes: a larger one is refused, the clipboard left as it
// was, rather than held in memory whole (with the converted copy beside it).
inline constexpr std::size_t kMaxPlainTextBytes = std::size_t{256} << 20;

// kMaxPlainTextBytes, or a number of whole MiB in TOVALIN_MAX_CLIPBOARD_MIB: a hook for the
// integration tests, which cannot count on a loaded machine reading 256 MiB before the read's
// deadline.
inline std::size_t maxPlainTextBytes() {
    static const std::size_t bytes = [] {
        const char* set = std::getenv("TOVALIN_MAX_CLIPBOARD_MIB");
        char* end = nullptr;
        const unsigned long long mib = set ? std::strtoull(set, &end, 10) : 0;
        return set && *set != '\0' && *end == '\0' && mib > 0 && mib <= 4096
                   ? static_cast<std::size_t>(mib) << 20
                   : kMaxPlainTextBytes;
    }();
    return bytes;
}

// What a read of the clipboard's plain text found.
struct ClipboardText {
    enum class Status {
        Text,       // `utf8` holds the text, well-formed UTF-8 (possibly empty)
        NoText,     // no owner, or no plain text among what it offers
        Unreadable, // text whose bytes are not what they claim (not UTF-8 where UTF-8 is
                    // declared): reading it would need replacement characters
        TooLarge,   // the owner had more than maxPlainTextBytes() to give; reading stopped
        TimedOut,   // the owner did not hand the text over before the deadline
        Cancelled,  // the application began to quit while the read was waiting
    };
    Status status = Status::NoText;
    std::string utf8;
};

// The clipboard could not be reached (a read), did not take the text (a write), or another
// application put something new there while its text was converted (changed); it is left as
// it is. what() says why, as a sentence for the user.
class ClipboardError : public std::runtime_error {
public:
    enum class Kind { Read, Write, Changed };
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
    // The converted text in place of what the last readPlainText read, only while the
    // clipboard still holds that: a copy made since is newer and stays (ClipboardError of kind
    // Changed). A backend that cannot tell writes as setPlainText does.
    virtual void replaceReadText(std::string utf8) { setPlainText(std::move(utf8)); }
    // `listener` runs when what this program wrote last stops being the clipboard's content
    // because another copy replaced it, where the platform says so (it may also run when
    // nothing of this program's was there). Replaces the listener given before; an empty one
    // stops listening. A backend that is never told leaves it unused.
    virtual void setReplacedListener(std::function<void()> listener) { (void)listener; }
};

} // namespace Platform
