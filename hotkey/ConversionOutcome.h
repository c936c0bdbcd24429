#pragma once
// How one conversion (or its undoing) ended: the one value that tells the user what happened
// and answers whoever asked for it (`tovalin-dove --convert`, `--undo`).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Hotkey {

enum class Outcome {
    Converted,           // the clipboard holds the converted text
    AlertShown,          // a warning matched: the caution alert is up, the clipboard unchanged
    ClipboardUnreadable, // the clipboard's text could not be read; unchanged
    ClipboardUnwritable, // the converted text could not be written; the clipboard unchanged
    ClipboardChanged,    // another copy replaced the text read before the write; it stays
    NothingToConvert,    // no text on the clipboard
    Failed,              // the conversion broke off with an error; the clipboard unchanged
    Quitting,            // the program began to quit before anything was written
    // Undoing the last conversion (hotkey/LastConversion.h):
    Undone,        // the clipboard holds the text as it was before the last conversion again
    NothingToUndo, // no conversion is remembered (ClipboardChanged: one was, but the
                   // clipboard no longer holds what it wrote)
};

// What protected NFC did to the text, for the notification after a conversion.
struct ConversionCounts {
    bool changed = false;          // the text written differs from the text read
    std::size_t composed = 0;      // characters in the result that composition made
    std::size_t protectedKept = 0; // protected characters, kept as they were
};
// Counts what protected NFC did to `before`, giving `after`.
ConversionCounts compareTexts(std::string_view before, std::string_view after);

struct Result {
    Outcome outcome = Outcome::Converted;
    std::string message; // one line for the user; empty for Converted
    // The same line in `language` ("ja"; "en" for English): the answer to a `--convert` run in
    // another locale than the program's. Null where `message` is said in one language only.
    std::function<std::string(const std::string& language)> messageIn;
    // `message` in `language` where it can be said there; `message` itself for an empty one.
    std::string messageFor(const std::string& language) const {
        return messageIn && !language.empty() ? messageIn(language) : message;
    }
    // `changed` always; the rest when the notification after a conversion is switched on.
    ConversionCounts counts;
    // The clipboard was read: a notification may say what the conversion found there.
    bool clipboardRead = false;
    // The display showed the fade around the conversion, so no other sign is needed.
    bool faded = false;
    // A copy that Compose Every Copy converted on its own: nobody asked, so nothing is said
    // in an alert.
    bool ofCopy = false;
};
using ResultHandler = std::function<void(const Result&)>;

} // namespace Hotkey
