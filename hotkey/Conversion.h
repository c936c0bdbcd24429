#pragma once
// The clipboard conversion's own two steps, with no fades, alerts or messages shown: read
// and convert the clipboard's text, then write it back. A conversion cycle runs them between
// its fades.

#include "hotkey/ConversionOutcome.h"
#include "text/WarningFindings.h"

#include <functional>
#include <string>

struct LiveSettings;
namespace Platform {
class Clipboard;
class ClipboardError;
} // namespace Platform

namespace Hotkey {

// What reading and converting the clipboard found.
struct ConvertedText {
    // Converted: `text` is ready to be written. AlertShown: a warning matched (`combining`,
    // `emoji`, with where); the clipboard is to be left as it is, unless the user chooses to
    // write `text` after all. Otherwise nothing is to be written.
    Outcome outcome = Outcome::NothingToConvert;
    std::string text;
    // The text as it was read, kept for undoing the conversion (Converted, AlertShown).
    std::string original;
    bool combining = false;
    bool emoji = false;
    ConversionWarnings::Findings combiningFound; // in the text as the warnings read it
    ConversionWarnings::Findings emojiFound;
    std::string message; // one line for the user; empty for Converted
    std::function<std::string(const std::string& language)> messageIn; // as Result's
    ConversionCounts counts;
};

// How many characters the caution alert names for each warning before it only counts them.
inline constexpr std::size_t kFindingsShown = 3;

// Reads the clipboard's plain text and converts it as `settings` ask: protected NFC, the
// variation sequences, the warnings; the counts for the notification when it is switched on.
// Text that cannot be read as it is (not UTF-8), or an owner that does not hand it over in
// time, gives ClipboardUnreadable; a read cut short by the program quitting gives Quitting.
// Throws ClipboardError when the clipboard cannot be reached, and whatever the conversion
// throws (std::bad_alloc...).
ConvertedText readAndConvert(const LiveSettings& settings, Platform::Clipboard& clipboard);

// Replaces the clipboard's content with the converted text, unless another copy has replaced
// the text read meanwhile. Throws ClipboardError when the clipboard does not take it, or (kind
// Changed) holds something newer.
void writeConverted(Platform::Clipboard& clipboard, ConvertedText& converted);

// The outcome a clipboard error ends a conversion or an undo with.
Outcome outcomeOf(const Platform::ClipboardError& e);

} // namespace Hotkey
