/*
 * Builds compiled XKB keymaps, either from the default rules or from a text buffer, and reads
 * which keysym a keycode sends in the first layout at the first level. Each builder makes a fresh
 * context that is released on return, and only the compiled keymap outlives it. adopt wraps the
 * raw keymap in a shared_ptr that unrefs it, so copies of a Keymap share one compiled keymap.
 * physicalKey pairs the combination's keycode with that keysym name.
 */
#include "platform/keymap/Keymap.h"

#include <array>
#include <xkbcommon/xkbcommon.h>

namespace Platform {

namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;

Context newContext() {
    return {xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref};
}

} // namespace

std::optional<Keymap> Keymap::adopt(xkb_keymap* keymap) {
    if (!keymap)
        return std::nullopt;
    return Keymap(std::shared_ptr<xkb_keymap>(keymap, &xkb_keymap_unref));
}

std::optional<Keymap> Keymap::fromDefaultRules() {
    const Context context = newContext();
    if (!context)
        return std::nullopt;
    const xkb_rule_names defaults{}; // all null: the library's and the environment's defaults
    return adopt(xkb_keymap_new_from_names(context.get(), &defaults, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

std::optional<Keymap> Keymap::fromText(std::string_view text) {
    const Context context = newContext();
    if (!context)
        return std::nullopt;
    // A keymap handed over by a compositor may end in a NUL, which the parser does not take.
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    return adopt(xkb_keymap_new_from_buffer(context.get(), text.data(), text.size(),
                                            XKB_KEYMAP_FORMAT_TEXT_V1,
                                            XKB_KEYMAP_COMPILE_NO_FLAGS));
}

std::string Keymap::keysymName(std::uint32_t xkbKeycode) const {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(m_keymap.get(), xkbKeycode, 0, 0, &syms);
    // The count is zero when the keycode is outside the keymap or has no symbols at layout 0,
    // level 0.
    if (count < 1 || syms[0] == XKB_KEY_NoSymbol)
        return {};
    std::array<char, 64> name{};
    const int length = xkb_keysym_get_name(syms[0], name.data(), name.size());
    // Like snprintf, the returned length counts the whole name, so a length equal to or above 64
    // means the name was cut short; a negative length means an invalid keysym; both give an empty
    // name.
    if (length <= 0 || std::size_t(length) >= name.size())
        return {};
    return std::string(name.data(), std::size_t(length));
}

Keys::PhysicalKey Keymap::physicalKey(const Keys::KeyCombination& keys) const {
    return {keys.xkbKeycode(), keysymName(keys.xkbKeycode())};
}

} // namespace Platform
