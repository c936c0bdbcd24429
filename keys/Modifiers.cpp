/*
 * Finds a modifier's row in kModifierTable either by its enum value, through direct indexing that
 * a compile-time check keeps valid, or by its preference-file name, through an exact-match scan.
 */
#include "keys/Modifiers.h"

namespace Keys {

namespace {

constexpr bool rowsInEnumOrder() {
    for (std::size_t i = 0; i < kModifierTable.size(); ++i)
        if (std::size_t(kModifierTable[i].modifier) != i)
            return false;
    return true;
}
static_assert(rowsInEnumOrder(), "spelling() finds a modifier's row by its value");

} // namespace

const ModifierSpelling& spelling(Modifier modifier) {
    // at() throws for a value beyond the four rows.
    return kModifierTable.at(std::size_t(modifier));
}

std::optional<Modifier> modifierNamed(std::string_view preferenceName) {
    for (const ModifierSpelling& row : kModifierTable)
        if (row.preferenceName == preferenceName)
            return row.modifier;
    return std::nullopt;
}

} // namespace Keys
