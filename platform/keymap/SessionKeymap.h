#pragma once
// The keymap of this session's keyboard, from whoever hands it to clients: the compositor in a
// Wayland session (wl_keyboard), else the X server (XKB); XKB's default keymap when neither
// answers, which is what a keyboard nobody set a layout for has.

#include "keys/KeyCombination.h"
#include "platform/keymap/Keymap.h"

#include <optional>

namespace Platform {

// Nothing only when not even the default keymap compiles (no XKB data installed).
std::optional<Keymap> sessionKeymap();

// `keys`'s function key as this session's keyboard sends it. Without any keymap, the key has
// no keysym name: a binding then names its keycode.
Keys::PhysicalKey sessionPhysicalKey(const Keys::KeyCombination& keys);

} // namespace Platform
