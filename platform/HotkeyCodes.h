#pragma once
// The key codes and modifier bits in which hot keys are given to the platform layer: the
// function keys by their classic Mac virtual key codes, the modifiers by their event bits.

#include <array>
#include <cstdint>

namespace Platform::HotkeyCodes {

inline constexpr std::int64_t kCommandBit = 256; // Super
inline constexpr std::int64_t kShiftBit = 512;
inline constexpr std::int64_t kOptionBit = 2048; // Alt
inline constexpr std::int64_t kControlBit = 4096;

// The A key; also what an unknown key name turns into.
inline constexpr std::int64_t kKeyCodeA = 0;

// F1..F20, in order. The codes do not rise with the number.
inline constexpr std::array<std::int64_t, 20> kFunctionKeyCodes = {
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90,
};

// 1..20 for the key code of F1..F20, 0 for any other key code.
constexpr int functionKeyNumber(std::int64_t keyCode) {
    for (std::size_t i = 0; i < kFunctionKeyCodes.size(); ++i)
        if (kFunctionKeyCodes[i] == keyCode)
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace Platform::HotkeyCodes
