#pragma once
// The last conversion, remembered so that it can be undone: the text as it was read, kept in
// memory only, and a fingerprint of the text written in its place. The text is let go as soon
// as the clipboard tells that another copy replaced what was written (an undo then says so),
// after an undo (an undo is not undone in turn), and when a later conversion writes another.

#include "hotkey/ConversionOutcome.h"

#include <QByteArray>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class Clipboard;
}

namespace Hotkey {

class LastConversion {
public:
    // What identifies a text without keeping a second copy of it: its length and BLAKE2b
    // digest (a cryptographic hash, the fastest Qt offers: about 2.5 times SHA-256's speed).
    struct Fingerprint {
        std::size_t size = 0;
        QByteArray digest;
        static Fingerprint of(std::string_view text);
        bool operator==(const Fingerprint&) const = default;
    };

    // Listens to `clipboard` for the text it wrote being replaced, for as long as it lives.
    explicit LastConversion(Platform::Clipboard& clipboard);
    ~LastConversion();
    LastConversion(const LastConversion&) = delete;
    LastConversion& operator=(const LastConversion&) = delete;

    // A conversion read `before` and wrote the text whose fingerprint is `written`.
    void remember(std::string before, Fingerprint written);
    // Another copy replaced what the conversion wrote: the text is let go, and an undo says
    // that the clipboard has changed since.
    void replaced();
    bool canUndo() const { return m_before.has_value(); }

    // Puts the text read back on the clipboard (through the conversion's own write) while the
    // clipboard still holds exactly what the conversion wrote: Undone. Otherwise it changes
    // nothing: NothingToUndo; ClipboardChanged when another copy came since; the outcome of a
    // read or write that failed. Each with its line for the user.
    Result undo();

private:
    void forget();

    Platform::Clipboard& m_clipboard;
    bool m_replaced = false; // since the last conversion remembered
    std::optional<std::string> m_before;
    Fingerprint m_written;
};

} // namespace Hotkey
