#include "hotkey/Hotkey.h"
#include "i18n/LocalizedMessage.h"
#include "keys/KeyCombination.h"

#include <QString>

namespace Hotkey {

std::int64_t Fkey(std::string_view name) {
    if (const std::optional<int> number = Keys::parseFunctionKeyName(name))
        return Keys::kMacFunctionKeyCodes.at(std::size_t(*number - 1));
    return 0; // the key tables' code for any other name
}

bool isFunctionKeyName(std::string_view name) {
    return Keys::parseFunctionKeyName(name).has_value();
}

std::int64_t Modifiers(const std::vector<std::string>* names) {
    std::int64_t mask = 0;
    if (names == nullptr)
        return mask;
    // Bits are or-ed, not added: a name listed twice must not carry into another modifier's
    // bit ("command" twice would otherwise become "shift"). Other names add nothing.
    for (const std::string& name : *names)
        if (const std::optional<Keys::Modifier> m = Keys::modifierNamed(name))
            mask |= Keys::spelling(*m).macMask;
    return mask;
}

std::string describeCombination(const std::string& fkey,
                                const std::vector<std::string>& modifiers) {
    if (const auto keys = Keys::KeyCombination::parse(fkey, modifiers))
        return keys->label();
    // Settings that make no combination are named as they are, with the modifiers known.
    Keys::ModifierSet known;
    for (const std::string& name : modifiers)
        if (const std::optional<Keys::Modifier> m = Keys::modifierNamed(name))
            known.add(*m);
    return Keys::label(known, fkey);
}

std::string cannotUseHotkeyMessage(const LiveSettings& settings, const std::string& reason) {
    const QString combination =
        QString::fromStdString(describeCombination(settings.FKey, settings.Modifiers));
    return LocalizedMessage::kHotkeyUnavailable(combination, QString::fromStdString(reason))
        .toStdString();
}

} // namespace Hotkey
