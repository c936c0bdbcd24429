#pragma once
// The four settings as the running program holds them.

#include <string>
#include <vector>

struct LiveSettings {
    bool IsWarningCombiningCharacters = false;
    bool IsWarningEmojiModifiers = false;
    std::string FKey;                   // "F1" .. "F20"
    std::vector<std::string> Modifiers; // "command", "shift", "option", "control"
};
