#pragma once
// A hot-key combination: one function key from F1 to F20 and a set of modifiers. Every text
// form of a combination is read and written here, and nowhere else.

#include "keys/Modifiers.h"

#include <QtCore/qnamespace.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keys {

// The function keys a hot key can be: F1 .. F20.
inline constexpr int kFunctionKeyCount = 20;

// A key as the keyboard's keymap has it: the XKB keycode (the evdev code + 8) and the name of
// the keysym it sends without modifiers ("XF86Launch5"), empty when it sends none. On Debian's
// default keymap the keys F13 .. F20 send no F13 .. F20: a binding is right only with this name.
struct PhysicalKey {
    std::uint32_t xkbKeycode = 0;
    std::string keysymName;
    friend bool operator==(const PhysicalKey&, const PhysicalKey&) = default;
};

class KeyCombination {
public:
    // F`functionKey` (1 .. kFunctionKeyCount) with `modifiers`; nothing for another number.
    static std::optional<KeyCombination> make(int functionKey, ModifierSet modifiers);
    // From the preference file's form: a key name and the modifier names (see parse* below).
    static std::optional<KeyCombination> parse(std::string_view functionKeyName,
                                               const std::vector<std::string>& modifierNames);
    // From the classic Mac key code and event-modifier bits of the key tables: nothing for a
    // key code that is not a function key's, or bits outside the four modifiers.
    static std::optional<KeyCombination> fromMacCodes(std::int64_t keyCode, std::int64_t mask);

    int functionKey() const { return m_functionKey; }
    ModifierSet modifiers() const { return m_modifiers; }
    friend bool operator==(const KeyCombination&, const KeyCombination&) = default;

    // "F14".
    std::string functionKeyName() const;
    // "Ctrl+Alt+Shift+Super+F14": for the user, in the order Linux desktops write it.
    std::string label() const;
    // The same as KDE Plasma's settings name the keys: "Ctrl+Alt+Shift+Meta+F14".
    std::string kdeLabel() const;
    // The desktop portal's trigger: "CTRL+ALT+SHIFT+LOGO+F14", the key as xkbcommon names it.
    std::string portalTrigger() const;
    // GNOME's accelerator: "<Control><Alt><Shift><Super>F14".
    std::string gnomeAccelerator() const;
    // The keys of a sway bindsym: "Ctrl+Mod1+Shift+Mod4+F14".
    std::string swayKeys() const;

    // The key's evdev code (F14: 184, linux/input-event-codes.h) and XKB keycode (192).
    int evdevCode() const;
    std::uint32_t xkbKeycode() const;
    // GNOME's accelerator for the key `key` really is: "<Super>XF86Launch5"; by its keycode
    // ("<Super>0xc5") when it sends no keysym.
    std::string gnomeAccelerator(const PhysicalKey& key) const;
    // The desktop portal's trigger for the key `key` really is: "LOGO+XF86Launch5"; by the
    // function key's name ("LOGO+F19") when it sends no keysym, which the portal has no name for.
    std::string portalTrigger(const PhysicalKey& key) const;
    // sway's binding of `key` without its command: "bindsym Mod4+XF86Launch5"; "bindcode
    // Mod4+197" when it sends no keysym.
    std::string swayBinding(const PhysicalKey& key) const;
    // The preference file's names, in the table's order: {"command", "shift"}.
    std::vector<std::string> preferenceNames() const;

    // The key tables' classic Mac key code (F14: 107) and modifier bits (command: 256).
    std::int64_t macKeyCode() const;
    std::int64_t macModifierMask() const;
    // The X11 core modifier bits, as they sit by convention (Super on Mod4, Alt on Mod1).
    std::uint16_t x11Modifiers() const;
    Qt::KeyboardModifiers qtModifiers() const;

private:
    KeyCombination(int functionKey, ModifierSet modifiers)
        : m_functionKey(functionKey), m_modifiers(modifiers) {}
    int m_functionKey;
    ModifierSet m_modifiers;
};

// "F1" .. "F20" exactly: capital F, the number in decimal without sign, blanks or leading zero.
std::optional<int> parseFunctionKeyName(std::string_view name);
// The preference file's modifier names, each exactly one of the table's (letter case and
// spaces count); duplicates count once. No names, or the single empty name of an empty
// stored text, is no modifier. Nothing when any name is unknown.
std::optional<ModifierSet> parseModifierNames(const std::vector<std::string>& names);

// `keyName` after the labels of `modifiers` ("Shift+Super+" + keyName): how messages name a
// combination, also one the settings hold but that is no combination.
std::string label(ModifierSet modifiers, std::string_view keyName);

// The classic Mac key codes of F1 .. F20, in order; they do not rise with the number.
inline constexpr std::array<std::int64_t, kFunctionKeyCount> kMacFunctionKeyCodes = {
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90,
};

// The evdev codes of F1 .. F20, in order: F11 and F12 stand apart from F1 .. F10, F13 .. F20
// further on.
inline constexpr std::array<int, kFunctionKeyCount> kEvdevFunctionKeyCodes = {
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88, 183, 184, 185, 186, 187, 188, 189, 190,
};
// XKB keycodes are evdev codes + 8.
inline constexpr int kXkbKeycodeOffset = 8;

} // namespace Keys
