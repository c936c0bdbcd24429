#pragma once
// Wayland sessions whose desktop offers no global shortcut portal: the program then runs its
// X11 key grabs on XWayland, which see keys only while an X11 window is active, and the user
// is told once how to bind the conversion command in the desktop's own settings.

#include <QString>

namespace Platform {

// True in a Wayland session (WAYLAND_DISPLAY is set), whatever Qt platform the program uses.
bool isWaylandSession();

// The advice, a few lines of plain text naming the command `tovalin-dove --convert`.
QString waylandShortcutHint();
// The same in one line, for the About box.
QString waylandShortcutHintLine();

// The marker that remembers that the hint was shown:
// $XDG_CONFIG_HOME/tovalin-dove/wayland-shortcut-hint-shown.
QString waylandShortcutHintMarker();

// Shows waylandShortcutHint() in a message that does not wait for the user (also on standard
// error), unless the marker exists; then writes the marker. Returns whether it showed.
bool showWaylandShortcutHintOnce();

} // namespace Platform
