#pragma once
// System-wide hot keys. Keys and modifiers come in as the key codes and modifier bits of
// the hot-key tables (function keys by their classic Mac virtual key codes; command 256,
// shift 512, option 2048, control 4096); each implementation maps them to its own keys.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// One registered combination. Destroying it ends the registration.
class HotkeyGrab {
public:
    virtual ~HotkeyGrab() = default;
    // Empty when the combination is registered; otherwise why it could not be.
    virtual std::string error() const = 0;
};

class GlobalHotkeys {
public:
    virtual ~GlobalHotkeys() = default;
    // Registers the combination; `onPress` runs on the main thread at each key-down.
    // Never returns null: a failed registration is a grab whose error() says why.
    virtual std::unique_ptr<HotkeyGrab> grab(std::int64_t keyCode, std::int64_t modifiers,
                                             std::function<void()> onPress) = 0;
};

} // namespace Platform
