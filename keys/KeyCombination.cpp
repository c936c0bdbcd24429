/*
 * Parses and writes out hot-key combinations made of one function key, numbered 1 to
 * kFunctionKeyCount, plus a set of modifiers. They are read from preference names or from Mac key
 * code and mask pairs. They are written in each consumer's spelling: labels, KDE, portal triggers,
 * GNOME accelerators, sway bindings, and evdev, XKB and Mac codes, as well as X11 and Qt modifier
 * masks. Each spelling of a modifier is a column of its kModifierTable row, picked through a
 * member pointer. The factories return nullopt for out-of-range keys, so the per-key tables are
 * indexed with m_functionKey - 1 inside their bounds.
 */
#include "keys/KeyCombination.h"

#include <algorithm>
#include <charconv>

namespace Keys {

namespace {

// One of the spellings a modifier has (its name in the preference file, on the X server...).
using SpellingColumn = std::string_view ModifierSpelling::*;

// The spellings of `modifiers` in the writing order, each followed by `separator`.
std::string written(ModifierSet modifiers, SpellingColumn column, std::string_view separator) {
    // The separator also follows the last modifier, so callers append the key name directly. For
    // example, two modifiers with "+" and "F5" give "A+B+F5", where A and B are their spellings.
    std::string text;
    for (const Modifier m : kWritingOrder) {
        if (!modifiers.has(m))
            continue;
        text += spelling(m).*column;
        text += separator;
    }
    return text;
}

} // namespace

// Rejects names shorter than two characters, names without a leading 'F', leading zeros ("F0",
// "F07"), non-digits ("F1a"), numbers that from_chars cannot hold, and numbers outside
// 1..kFunctionKeyCount. For example, "F14" gives 14 when kFunctionKeyCount is at least 14.
std::optional<int> parseFunctionKeyName(std::string_view name) {
    if (name.size() < 2 || name.front() != 'F' || name[1] == '0')
        return std::nullopt;
    const std::string_view digits = name.substr(1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
        number > kFunctionKeyCount)
        return std::nullopt;
    return number;
}

// A single unknown name makes the whole list fail; it is not dropped. An empty vector also gives
// an empty set, because the loop never runs.
std::optional<ModifierSet> parseModifierNames(const std::vector<std::string>& names) {
    ModifierSet set;
    // The stored empty text splits into one empty name: no modifier, as the window saves it.
    if (names.size() == 1 && names.front().empty())
        return set;
    for (const std::string& name : names) {
        const std::optional<Modifier> m = modifierNamed(name);
        if (!m)
            return std::nullopt;
        set.add(*m);
    }
    return set;
}

std::string label(ModifierSet modifiers, std::string_view keyName) {
    return written(modifiers, &ModifierSpelling::label, "+").append(keyName);
}

std::optional<KeyCombination> KeyCombination::make(int functionKey, ModifierSet modifiers) {
    if (functionKey < 1 || functionKey > kFunctionKeyCount)
        return std::nullopt;
    return KeyCombination(functionKey, modifiers);
}

std::optional<KeyCombination> KeyCombination::parse(std::string_view functionKeyName,
                                                    const std::vector<std::string>& modifierNames) {
    const std::optional<int> key = parseFunctionKeyName(functionKeyName);
    const std::optional<ModifierSet> modifiers = parseModifierNames(modifierNames);
    if (!key || !modifiers)
        return std::nullopt;
    return KeyCombination(*key, *modifiers);
}

// The key number is the code's index in kMacFunctionKeyCodes plus one. A row counts when its
// macMask shares any bit with the mask, and then all of that row's bits are cleared. Bits left
// over belong to no modifier, so the combination is refused.
std::optional<KeyCombination> KeyCombination::fromMacCodes(std::int64_t keyCode,
                                                           std::int64_t mask) {
    const auto* code = std::find(kMacFunctionKeyCodes.begin(), kMacFunctionKeyCodes.end(), keyCode);
    if (code == kMacFunctionKeyCodes.end())
        return std::nullopt;
    ModifierSet modifiers;
    for (const ModifierSpelling& row : kModifierTable) {
        if (mask & row.macMask) {
            modifiers.add(row.modifier);
            mask &= ~row.macMask;
        }
    }
    if (mask != 0)
        return std::nullopt;
    return KeyCombination(int(code - kMacFunctionKeyCodes.begin()) + 1, modifiers);
}

std::string KeyCombination::functionKeyName() const {
    return "F" + std::to_string(m_functionKey);
}

std::string KeyCombination::label() const {
    return Keys::label(m_modifiers, functionKeyName());
}

std::string KeyCombination::kdeLabel() const {
    return written(m_modifiers, &ModifierSpelling::kdeLabel, "+") + functionKeyName();
}

std::string KeyCombination::portalTrigger() const {
    return written(m_modifiers, &ModifierSpelling::portalName, "+") + functionKeyName();
}

std::string KeyCombination::gnomeAccelerator() const {
    return written(m_modifiers, &ModifierSpelling::gnomeName, "") + functionKeyName();
}

std::string KeyCombination::swayKeys() const {
    return written(m_modifiers, &ModifierSpelling::swayName, "+") + functionKeyName();
}

int KeyCombination::evdevCode() const {
    // F1 reads index 0. Outside the table's bounds, .at throws std::out_of_range.
    return kEvdevFunctionKeyCodes.at(std::size_t(m_functionKey - 1));
}

std::uint32_t KeyCombination::xkbKeycode() const {
    return std::uint32_t(evdevCode() + kXkbKeycodeOffset);
}

// A keysym name is preferred. Without one, the XKB keycode is written in lowercase hex after "0x",
// so 191 becomes "0xbf".
std::string KeyCombination::gnomeAccelerator(const PhysicalKey& key) const {
    std::string text = written(m_modifiers, &ModifierSpelling::gnomeName, "");
    if (!key.keysymName.empty())
        return text + key.keysymName;
    std::array<char, 16> code{};
    const auto end = std::to_chars(code.data(), code.data() + code.size(), key.xkbKeycode, 16).ptr;
    return text + "0x" + std::string(code.data(), end);
}

// Falls back to the plain function-key trigger when the key has no keysym name.
std::string KeyCombination::portalTrigger(const PhysicalKey& key) const {
    if (key.keysymName.empty())
        return portalTrigger();
    return written(m_modifiers, &ModifierSpelling::portalName, "+") + key.keysymName;
}

// With a keysym name this gives a bindsym line. Otherwise it gives bindcode with the keycode in
// decimal.
std::string KeyCombination::swayBinding(const PhysicalKey& key) const {
    const std::string modifiers = written(m_modifiers, &ModifierSpelling::swayName, "+");
    if (!key.keysymName.empty())
        return "bindsym " + modifiers + key.keysymName;
    return "bindcode " + modifiers + std::to_string(key.xkbKeycode);
}

// The names follow kModifierTable's order, not kWritingOrder.
std::vector<std::string> KeyCombination::preferenceNames() const {
    std::vector<std::string> names;
    for (const ModifierSpelling& row : kModifierTable)
        if (m_modifiers.has(row.modifier))
            names.emplace_back(row.preferenceName);
    return names;
}

std::int64_t KeyCombination::macKeyCode() const {
    return kMacFunctionKeyCodes.at(std::size_t(m_functionKey - 1));
}

std::int64_t KeyCombination::macModifierMask() const {
    std::int64_t mask = 0;
    for (const ModifierSpelling& row : kModifierTable)
        if (m_modifiers.has(row.modifier))
            mask |= row.macMask;
    return mask;
}

// The cast is needed because | promotes the operands to int.
std::uint16_t KeyCombination::x11Modifiers() const {
    std::uint16_t mask = 0;
    for (const ModifierSpelling& row : kModifierTable)
        if (m_modifiers.has(row.modifier))
            mask = std::uint16_t(mask | row.x11Mask);
    return mask;
}

Qt::KeyboardModifiers KeyCombination::qtModifiers() const {
    Qt::KeyboardModifiers flags;
    for (const ModifierSpelling& row : kModifierTable)
        if (m_modifiers.has(row.modifier))
            flags |= row.qt;
    return flags;
}

} // namespace Keys
