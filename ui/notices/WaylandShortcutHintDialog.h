#pragma once
// The hint for Wayland desktops without a global shortcut portal (see
// platform/portal/WaylandShortcutHint.h for when it is due): how to bind the conversion
// command in the desktop's own keyboard settings. Its texts are
// LocalizedMessage::kWaylandShortcutHint() and, for the About box, kWaylandShortcutHintLine().

// Shows the hint in a message that does not wait for the user (also on standard error) when
// it is due, then remembers that it was shown. Returns whether it showed.
bool showWaylandShortcutHintOnce();
