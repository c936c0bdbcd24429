#pragma once
// Wayland sessions whose desktop offers no global shortcut portal: the program then runs its
// X11 key grabs on XWayland, which see keys only while an X11 window is active, and the user
// is told once how to bind the conversion command in the desktop's own settings. This is when
// to tell; ui/notices/ says it.

#include <QString>

namespace Platform {

// The marker that remembers that the hint was shown:
// wayland-shortcut-hint-shown in the program's folder (see platform/xdg/ShownOnceMarker.h).
QString waylandShortcutHintMarker();

// Whether the hint is still to be shown (the marker does not exist).
bool waylandShortcutHintDue();

// Writes the marker. False with `error` set when it could not; the hint then comes again at
// the next start, which is all that is lost.
bool markWaylandShortcutHintShown(QString* error);

} // namespace Platform
