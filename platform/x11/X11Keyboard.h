#pragma once
// What the X server's keyboard mapping says right now: which keycodes carry a key, and which
// real modifiers (Mod1..Mod5) carry Super, Alt and NumLock.

#include <cstdint>
#include <vector>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

struct xkb_context;
struct xkb_keymap;

namespace Platform::X11 {

struct ModifierMasks {
    std::uint16_t super = XCB_MOD_MASK_4;
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t numLock = 0; // 0 when no modifier carries Num_Lock

    // `conventional` (Super on Mod4, Alt on Mod1, as Keys::KeyCombination gives them) with
    // Super and Alt moved to the real modifiers that carry them here.
    std::uint16_t real(std::uint16_t conventional) const {
        unsigned mask = conventional & ~unsigned(XCB_MOD_MASK_4 | XCB_MOD_MASK_1);
        if (conventional & XCB_MOD_MASK_4)
            mask |= super;
        if (conventional & XCB_MOD_MASK_1)
            mask |= alt;
        return static_cast<std::uint16_t>(mask);
    }
};

class KeyboardMapping {
public:
    // Reads the core keyboard's XKB keymap and the core modifier map from the server.
    explicit KeyboardMapping(xcb_connection_t* connection);
    ~KeyboardMapping();
    KeyboardMapping(const KeyboardMapping&) = delete;
    KeyboardMapping& operator=(const KeyboardMapping&) = delete;

    // False when the keymap could not be read (no XKB extension).
    bool valid() const { return m_keymap != nullptr; }

    // Every keycode of function key F`number` (1..20): the key named <FKnn> and every key whose
    // unshifted keysym is Fnn. Sorted, no duplicates.
    std::vector<xcb_keycode_t> functionKeyCodes(int number) const;
    // Every keycode whose unshifted keysym (in any layout) is `keysym`. Sorted, no duplicates.
    std::vector<xcb_keycode_t> keyCodesForKeysym(xkb_keysym_t keysym) const;

    const ModifierMasks& modifierMasks() const { return m_masks; }

private:
    void readModifierMap(xcb_connection_t* connection);
    bool keyHasKeysym(xkb_keycode_t key, xkb_keysym_t keysym, bool firstLevelOnly) const;

    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;
    ModifierMasks m_masks;
};

} // namespace Platform::X11
