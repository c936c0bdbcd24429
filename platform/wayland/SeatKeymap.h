#pragma once
// The keymap the compositor gives its clients' keyboards (wl_keyboard's keymap event), read
// over a short connection of its own: the desktop's key bindings match keysyms from this
// keymap, so a binding is written with the names it gives.

#include <QString>
#include <optional>
#include <string>

namespace Platform::Wayland {

// The XKB text of the first seat's keyboard keymap; nothing with `why` set when there is no
// compositor, no seat with a keyboard, or no keymap in time. Runs the event loop meanwhile.
std::optional<std::string> readSeatKeymap(QString* why);

} // namespace Platform::Wayland
