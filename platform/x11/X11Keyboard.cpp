/*
 * Builds an xkbcommon keymap of the server's core keyboard. From that keymap it answers which
 * keycodes carry a keysym, and which of Mod1..Mod5 hold Super, Alt and NumLock. The constructor
 * goes through the XKB setup, device id, context and keymap in order and stops at the first
 * failure, leaving m_keymap null and valid() false. The modifier map is read only once a keymap
 * exists, because matching its keycodes to keysyms needs the keymap.
 */
#include "platform/x11/X11Keyboard.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <xkbcommon/xkbcommon-x11.h>

namespace Platform::X11 {

KeyboardMapping::KeyboardMapping(xcb_connection_t* connection) {
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return;
    // The context skips default include paths and environment names; the keymap is taken from the
    // server alone.
    m_context = xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                               XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!m_context)
        return;
    m_keymap =
        xkb_x11_keymap_new_from_device(m_context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (m_keymap)
        readModifierMap(connection);
}

KeyboardMapping::~KeyboardMapping() {
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool KeyboardMapping::keyHasKeysym(xkb_keycode_t key, xkb_keysym_t keysym,
                                   bool firstLevelOnly) const {
    // Each layout is searched, either at level 0 only (the unshifted keysym) or at every level.
    // max(count, 0) keeps the search range empty when no syms are returned.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(m_keymap, key);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels =
            firstLevelOnly ? 1 : xkb_keymap_num_levels_for_key(m_keymap, key, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap, key, layout, level, &syms);
            if (std::find(syms, syms + std::max(count, 0), keysym) != syms + std::max(count, 0))
                return true;
        }
    }
    return false;
}

std::vector<xcb_keycode_t> KeyboardMapping::keyCodesForKeysym(xkb_keysym_t keysym) const {
    std::vector<xcb_keycode_t> codes;
    if (!m_keymap)
        return codes;
    // A core keycode is one byte, so keys above 255 are left out rather than truncated by the
    // cast.
    const xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(m_keymap), 255);
    for (xkb_keycode_t key = xkb_keymap_min_keycode(m_keymap); key <= last; ++key) {
        if (keyHasKeysym(key, keysym, true))
            codes.push_back(static_cast<xcb_keycode_t>(key));
    }
    return codes;
}

std::vector<xcb_keycode_t> KeyboardMapping::functionKeyCodes(int number) const {
    // For F5, for example, this looks up XKB_KEY_F1 + 4, which is F5 since the F keysyms are
    // consecutive, plus the key named "FK05". The 8-byte buffer holds up to "FK20".
    if (!m_keymap || number < 1 || number > 20)
        return {};
    std::vector<xcb_keycode_t> codes =
        keyCodesForKeysym(static_cast<xkb_keysym_t>(XKB_KEY_F1 + number - 1));
    std::array<char, 8> name{};
    std::snprintf(name.data(), name.size(), "FK%02d", number);
    const xkb_keycode_t named = xkb_keymap_key_by_name(m_keymap, name.data());
    if (named != XKB_KEYCODE_INVALID && named <= 255)
        codes.push_back(static_cast<xcb_keycode_t>(named));
    // The named key may also carry the keysym, so sorting and then removing duplicates leaves each
    // keycode once.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

void KeyboardMapping::readModifierMap(xcb_connection_t* connection) {
    auto reply = takeReply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    // Without a reply, the masks keep their defaults (Super on Mod4, Alt on Mod1, no NumLock)
    // while the keymap stays valid.
    if (!reply)
        return;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // Real modifiers in core order: Shift, Lock, Control, Mod1..Mod5.
    std::uint16_t super = 0, alt = 0, meta = 0, numLock = 0;
    // Starts at index 3, Mod1, skipping Shift, Lock and Control. Each modifier owns perModifier
    // consecutive slots. For example, with 4 per modifier, Mod4 is index 6, bit 0x40, slots
    // 24..27.
    for (int modifier = 3; modifier < 8; ++modifier) {
        const auto bit = static_cast<std::uint16_t>(1u << modifier);
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t key = keycodes[modifier * perModifier + i];
            // Keycode 0 marks an unused slot.
            if (key == 0)
                continue;
            // Every level is searched here, unlike keyCodesForKeysym. The `x ? x : bit` form keeps
            // the first modifier found, so Super on both Mod2 and Mod4 gives Mod2.
            if (keyHasKeysym(key, XKB_KEY_Super_L, false) ||
                keyHasKeysym(key, XKB_KEY_Super_R, false))
                super = super ? super : bit;
            if (keyHasKeysym(key, XKB_KEY_Alt_L, false) || keyHasKeysym(key, XKB_KEY_Alt_R, false))
                alt = alt ? alt : bit;
            if (keyHasKeysym(key, XKB_KEY_Meta_L, false) ||
                keyHasKeysym(key, XKB_KEY_Meta_R, false))
                meta = meta ? meta : bit;
            if (keyHasKeysym(key, XKB_KEY_Num_Lock, false))
                numLock = numLock ? numLock : bit;
        }
    }
    m_masks.super = super ? super : static_cast<std::uint16_t>(XCB_MOD_MASK_4);
    // Alt falls back to the modifier carrying Meta, then to Mod1. A numLock of 0 makes
    // passiveGrabsFor's four lock variants collapse to two after deduplication.
    m_masks.alt = alt ? alt : meta ? meta : static_cast<std::uint16_t>(XCB_MOD_MASK_1);
    m_masks.numLock = numLock;
}

} // namespace Platform::X11
