#include "Hotkey.h"

#include <array>
#include <utility>

namespace Hotkey {
namespace {

// Function keys by their classic Mac virtual key codes; the platform layer maps them.
constexpr std::array<std::pair<std::string_view, std::int64_t>, 20> kFunctionKeys = {{
    {"F1", 122},  {"F2", 120},  {"F3", 99},   {"F4", 118},  {"F5", 96},
    {"F6", 97},   {"F7", 98},   {"F8", 100},  {"F9", 101},  {"F10", 109},
    {"F11", 103}, {"F12", 111}, {"F13", 105}, {"F14", 107}, {"F15", 113},
    {"F16", 106}, {"F17", 64},  {"F18", 79},  {"F19", 80},  {"F20", 90},
}};

struct ModifierName {
    std::string_view name;
    std::int64_t mask;
    std::string_view linuxName;
};
// Listed in the order a Linux desktop writes a combination.
constexpr std::array<ModifierName, 4> kModifiers = {{
    {"control", 4096, "Ctrl"},
    {"option", 2048, "Alt"},
    {"shift", 512, "Shift"},
    {"command", 256, "Super"},
}};

} // namespace

std::int64_t Fkey(std::string_view name) {
    for (const auto& [keyName, code] : kFunctionKeys)
        if (keyName == name)
            return code;
    return 0;
}

std::int64_t Modifiers(const std::vector<std::string>* names) {
    std::int64_t mask = 0;
    if (names == nullptr)
        return mask;
    // Bits are or-ed, not added: a name listed twice must not carry into another modifier's
    // bit ("command" twice would otherwise become "shift").
    for (const std::string& name : *names)
        for (const ModifierName& m : kModifiers)
            if (m.name == name)
                mask |= m.mask;
    return mask;
}

std::string describeCombination(const std::string& fkey,
                                const std::vector<std::string>& modifiers) {
    const std::int64_t mask = Modifiers(&modifiers);
    std::string text;
    for (const ModifierName& m : kModifiers)
        if (mask & m.mask)
            text += std::string(m.linuxName) + "+";
    // An unknown key name registers key code 0, the A key.
    return text + (Fkey(fkey) != 0 ? fkey : std::string("A"));
}

} // namespace Hotkey
