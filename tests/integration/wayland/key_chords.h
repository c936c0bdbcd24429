#pragma once
// The chords the tests' keyboards type: evdev codes joined by "+" ("125+184": Super+F14),
// pressed in order and released in reverse.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// "125+184" as {125, 184}; nothing for a text that is no chord.
inline std::optional<std::vector<std::uint32_t>> parseChord(const std::string& text) {
    std::vector<std::uint32_t> chord;
    const char* code = text.c_str();
    while (*code != '\0') {
        char* end = nullptr;
        chord.push_back(std::uint32_t(std::strtoul(code, &end, 10)));
        if (end == code || (*end != '\0' && *end != '+'))
            return std::nullopt;
        code = *end == '+' ? end + 1 : end;
    }
    if (chord.empty())
        return std::nullopt;
    return chord;
}
