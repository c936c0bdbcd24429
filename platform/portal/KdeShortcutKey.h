#pragma once
// The key KDE Plasma 6's shortcut daemon (kglobalaccel, inside KWin) must hold for a hot key to
// fire: the Qt key code KWin 6 makes of the keysym the physical key sends, with Qt's modifier
// bits. Super + the physical F14 of Debian's default keymap (XF86Launch5) is Meta+Launch (5).

#include "keys/KeyCombination.h"

#include <optional>
#include <string_view>

namespace Platform {

// KWin 6's Qt key for an xkbcommon keysym name ("XF86Launch5": Qt::Key_Launch5); nothing for a
// keysym a function key does not send on the usual keymaps.
std::optional<int> qtKeyOfKeysym(std::string_view keysymName);

// The combination as kglobalaccel must hold it; the function key's name stands in for a key
// that sends no keysym, as it does in the portal trigger. Nothing when the keysym has no Qt key.
std::optional<int> kdeShortcutKey(const Keys::KeyCombination& keys, const Keys::PhysicalKey& key);

} // namespace Platform
