#pragma once
// The hint for Wayland desktops without a global shortcut portal (see
// platform/portal/WaylandShortcutHint.h for when it is due): how to bind the conversion
// command in the desktop's own keyboard settings.

#include <QString>

// The advice, a few lines of plain text naming the command `tovalin-dove --convert`.
QString waylandShortcutHint();
// The same in one line, for the About box.
QString waylandShortcutHintLine();

// Shows waylandShortcutHint() in a message that does not wait for the user (also on standard
// error) when it is due, then remembers that it was shown. Returns whether it showed.
bool showWaylandShortcutHintOnce();
