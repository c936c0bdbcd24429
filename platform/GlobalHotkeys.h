#pragma once
// System-wide hot keys. A combination comes in as a Keys::KeyCombination (a function key
// F1..F20 and its modifiers); each implementation spells it in its own terms.

#include "keys/KeyCombination.h"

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
    virtual std::unique_ptr<HotkeyGrab> grab(const Keys::KeyCombination& keys,
                                             std::function<void()> onPress) = 0;
};

} // namespace Platform
