#pragma once
// A keyboard's keymap as libxkbcommon compiles it: which keysym each physical key sends. A
// desktop's key binding names the keysym, so it must be the one the key really sends.

#include "keys/KeyCombination.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct xkb_keymap;

namespace Platform {

class Keymap {
public:
    // The keymap of XKB's default rules, model, layout and options (evdev, pc105, us on
    // Debian), as a keyboard whose keymap nobody set has it; nothing when it cannot be built.
    static std::optional<Keymap> fromDefaultRules();
    // A keymap in the XKB text form, as the compositor hands it to its clients; nothing when
    // it does not compile.
    static std::optional<Keymap> fromText(std::string_view text);
    // Takes the keymap over (it holds its own reference); nothing for null.
    static std::optional<Keymap> adopt(xkb_keymap* keymap);

    // The name of the keysym `xkbKeycode` sends in the first layout without modifiers
    // ("XF86Launch5"); empty when it sends none.
    std::string keysymName(std::uint32_t xkbKeycode) const;
    // The physical key of `keys`'s function key with what it sends here.
    Keys::PhysicalKey physicalKey(const Keys::KeyCombination& keys) const;

private:
    explicit Keymap(std::shared_ptr<xkb_keymap> keymap) : m_keymap(std::move(keymap)) {}
    std::shared_ptr<xkb_keymap> m_keymap;
};

} // namespace Platform
