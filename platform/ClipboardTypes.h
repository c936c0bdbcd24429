#pragma once
// The names under which the clipboard's plain text travels: X11 selection targets and Wayland
// MIME types alike, since Wayland programs offer the X11 names too. One ordered list, best
// first, for every reader and writer of the clipboard.

#include <array>
#include <string_view>

namespace Platform::ClipboardTypes {

// What the bytes under a name are when nothing else says.
enum class Encoding {
    Utf8,
    Latin1,
    // TEXT: on X11 the owner answers in a type of its choice, which then says; elsewhere the
    // bytes are taken as UTF-8, never mended.
    OwnersChoice,
};

struct TextType {
    std::string_view name;
    Encoding encoding;
};

// Best first: the UTF-8 names, then Latin-1, which is exact, then the names that leave the
// encoding open. A reader asks for the first one the owner offers.
inline constexpr std::array<TextType, 5> kPlainText{{
    {"UTF8_STRING", Encoding::Utf8},
    {"text/plain;charset=utf-8", Encoding::Utf8},
    {"STRING", Encoding::Latin1},
    {"TEXT", Encoding::OwnersChoice},
    {"text/plain", Encoding::Utf8},
}};

inline constexpr std::string_view kUtf8String = kPlainText[0].name;
inline constexpr std::string_view kPlainUtf8 = kPlainText[1].name;
inline constexpr std::string_view kLatin1String = kPlainText[2].name;
inline constexpr std::string_view kPlain = kPlainText[4].name;

} // namespace Platform::ClipboardTypes

namespace Platform::ClipboardTypes {

// Names that say nothing about the content itself: the X11 selection protocol's own targets,
// and the plain text in an encoding no reader here asks for.
inline constexpr std::array<std::string_view, 5> kBookkeeping{"TARGETS", "TIMESTAMP", "MULTIPLE",
                                                              "SAVE_TARGETS", "COMPOUND_TEXT"};

// The mark password managers put beside a password they copy; its data "secret" asks
// clipboard watchers to leave the content alone.
inline constexpr std::string_view kPasswordManagerHint = "x-kde-passwordManagerHint";
inline constexpr std::string_view kSecretHint = "secret";

} // namespace Platform::ClipboardTypes
