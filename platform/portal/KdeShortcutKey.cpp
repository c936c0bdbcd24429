#include "platform/portal/KdeShortcutKey.h"

#include <array>
#include <charconv>
#include <utility>

namespace Platform {

namespace {

// The keysyms besides F1 .. F35 that function keys send on XKB's usual keymaps (Debian's
// default one: F13 XF86Tools, F14 .. F18 XF86Launch5 .. 9, F20 XF86AudioMicMute, F21 .. F23 the
// touchpad keys), with the Qt keys KWin 6 turns them into. KWin 6 maps XF86Launch0 .. F onto
// Key_Launch0 .. F, where Qt's own table (and KDE's portal backend, which parses triggers with
// it) puts them two keys up: a key stored the portal's way never fires there.
constexpr std::array<std::pair<std::string_view, int>, 21> kSpecialKeys = {{
    {"XF86Tools", Qt::Key_Tools},
    {"XF86Launch0", Qt::Key_Launch0},
    {"XF86Launch1", Qt::Key_Launch1},
    {"XF86Launch2", Qt::Key_Launch2},
    {"XF86Launch3", Qt::Key_Launch3},
    {"XF86Launch4", Qt::Key_Launch4},
    {"XF86Launch5", Qt::Key_Launch5},
    {"XF86Launch6", Qt::Key_Launch6},
    {"XF86Launch7", Qt::Key_Launch7},
    {"XF86Launch8", Qt::Key_Launch8},
    {"XF86Launch9", Qt::Key_Launch9},
    {"XF86LaunchA", Qt::Key_LaunchA},
    {"XF86LaunchB", Qt::Key_LaunchB},
    {"XF86LaunchC", Qt::Key_LaunchC},
    {"XF86LaunchD", Qt::Key_LaunchD},
    {"XF86LaunchE", Qt::Key_LaunchE},
    {"XF86LaunchF", Qt::Key_LaunchF},
    {"XF86AudioMicMute", Qt::Key_MicMute},
    {"XF86TouchpadToggle", Qt::Key_TouchpadToggle},
    {"XF86TouchpadOn", Qt::Key_TouchpadOn},
    {"XF86TouchpadOff", Qt::Key_TouchpadOff},
}};

constexpr int kQtFunctionKeys = 35; // Qt::Key_F1 .. Qt::Key_F35

} // namespace

std::optional<int> qtKeyOfKeysym(std::string_view keysymName) {
    if (keysymName.size() > 1 && keysymName.front() == 'F' && keysymName[1] != '0') {
        int number = 0;
        const char* end = keysymName.data() + keysymName.size();
        const auto [rest, error] = std::from_chars(keysymName.data() + 1, end, number);
        if (error == std::errc() && rest == end && number >= 1 && number <= kQtFunctionKeys)
            return Qt::Key_F1 + number - 1;
        return std::nullopt;
    }
    for (const auto& [name, qtKey] : kSpecialKeys)
        if (name == keysymName)
            return qtKey;
    return std::nullopt;
}

std::optional<int> kdeShortcutKey(const Keys::KeyCombination& keys, const Keys::PhysicalKey& key) {
    const std::optional<int> qtKey =
        qtKeyOfKeysym(key.keysymName.empty() ? keys.functionKeyName() : key.keysymName);
    if (!qtKey)
        return std::nullopt;
    return static_cast<int>(keys.qtModifiers().toInt()) | *qtKey;
}

} // namespace Platform
