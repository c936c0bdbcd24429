#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "platform/HotkeyCodes.h"

#include <QString>
#include <array>
#include <string>

namespace Hotkey {
namespace {

using namespace Platform::HotkeyCodes;

struct ModifierName {
    std::string_view name;
    std::int64_t mask;
    std::string_view linuxName;
};
// Listed in the order a Linux desktop writes a combination.
constexpr std::array<ModifierName, 4> kModifiers = {{
    {"control", kControlBit, "Ctrl"},
    {"option", kOptionBit, "Alt"},
    {"shift", kShiftBit, "Shift"},
    {"command", kCommandBit, "Super"},
}};

} // namespace

std::int64_t Fkey(std::string_view name) {
    for (std::size_t i = 0; i < kFunctionKeyCodes.size(); ++i)
        if (name == std::string("F").append(std::to_string(i + 1)))
            return kFunctionKeyCodes[i];
    return kKeyCodeA; // an unknown name registers key code 0
}

bool isFunctionKeyName(std::string_view name) {
    return functionKeyNumber(Fkey(name)) != 0;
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
    return text + (Fkey(fkey) != kKeyCodeA ? fkey : std::string("A"));
}

std::string cannotUseHotkeyMessage(const LiveSettings& settings, const std::string& reason) {
    const QString combination =
        QString::fromStdString(describeCombination(settings.FKey, settings.Modifiers));
    return LocalizedMessage::kHotkeyUnavailable(combination, QString::fromStdString(reason))
        .toStdString();
}

} // namespace Hotkey
