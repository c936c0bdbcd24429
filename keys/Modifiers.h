#pragma once
// The four modifiers of a hot key and the one table that spells each of them wherever the
// program meets it: the preference file, the classic Mac event bits of the key tables, X11,
// Qt, the desktop portal, GNOME, sway, and the labels a Linux user reads (KDE's among them).

#include <QtCore/qnamespace.h>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Keys {

enum class Modifier : std::uint8_t { Command, Shift, Option, Control };

// X11's core modifier bits (X.h) that the rows below sit on by convention; X11 code looks up
// where the keyboard mapping really puts Super and Alt.
inline constexpr std::uint16_t kX11Shift = 1U << 0;
inline constexpr std::uint16_t kX11Control = 1U << 2;
inline constexpr std::uint16_t kX11Mod1 = 1U << 3; // Alt
inline constexpr std::uint16_t kX11Mod4 = 1U << 6; // Super

struct ModifierSpelling {
    Modifier modifier;
    std::string_view preferenceName; // in the preference file's "Modifiers": "command"
    std::int64_t macMask;            // the classic Mac event-modifier bit: 256
    std::uint16_t x11Mask;           // kX11Mod4
    Qt::KeyboardModifier qt;         // Qt::MetaModifier
    std::string_view portalName;     // the desktop portal's trigger: "LOGO"
    std::string_view gnomeName;      // GNOME's accelerator: "<Super>"
    std::string_view swayName;       // sway's bindsym: "Mod4"
    std::string_view label;          // what a Linux user reads: "Super"
    std::string_view kdeLabel;       // what KDE Plasma's settings show: "Meta"
};

// One row per modifier, in the order the preference file lists them (command, shift, option,
// control): the order Save writes, whatever the order on screen.
inline constexpr std::array<ModifierSpelling, 4> kModifierTable = {{
    {Modifier::Command, "command", 256, kX11Mod4, Qt::MetaModifier, "LOGO", "<Super>", "Mod4",
     "Super", "Meta"},
    {Modifier::Shift, "shift", 512, kX11Shift, Qt::ShiftModifier, "SHIFT", "<Shift>", "Shift",
     "Shift", "Shift"},
    {Modifier::Option, "option", 2048, kX11Mod1, Qt::AltModifier, "ALT", "<Alt>", "Mod1", "Alt",
     "Alt"},
    {Modifier::Control, "control", 4096, kX11Control, Qt::ControlModifier, "CTRL", "<Control>",
     "Ctrl", "Ctrl", "Ctrl"},
}};

// The order in which a combination is written out in every spelling, as Linux desktops write
// it: Ctrl, Alt, Shift, Super.
inline constexpr std::array<Modifier, 4> kWritingOrder = {Modifier::Control, Modifier::Option,
                                                          Modifier::Shift, Modifier::Command};

const ModifierSpelling& spelling(Modifier modifier);

// The modifier stored under `name` in the preference file: exactly one of the table's names,
// letter case and spaces included ("Command", " shift" and "super" name none).
std::optional<Modifier> modifierNamed(std::string_view preferenceName);

// A set of modifiers; the order they were given in does not count.
class ModifierSet {
public:
    constexpr ModifierSet() = default;
    constexpr ModifierSet(std::initializer_list<Modifier> modifiers) {
        for (const Modifier m : modifiers)
            add(m);
    }
    constexpr void add(Modifier m) { m_bits = std::uint8_t(m_bits | bit(m)); }
    constexpr bool has(Modifier m) const { return (m_bits & bit(m)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    friend constexpr bool operator==(ModifierSet, ModifierSet) = default;

private:
    static constexpr std::uint8_t bit(Modifier m) { return std::uint8_t(1U << unsigned(m)); }
    std::uint8_t m_bits = 0;
};

} // namespace Keys
