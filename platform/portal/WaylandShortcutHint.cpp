/*
 * Keeps one ShownOnceMarker, wayland-shortcut-hint-shown, and through it gives the marker's path,
 * whether the hint is still due, and writes the marker once shown.
 */
#include "platform/portal/WaylandShortcutHint.h"

#include "platform/xdg/ShownOnceMarker.h"

namespace Platform {

namespace {

const ShownOnceMarker kHintShown("wayland-shortcut-hint-shown");

} // namespace

QString waylandShortcutHintMarker() {
    return kHintShown.path();
}

bool waylandShortcutHintDue() {
    return !kHintShown.exists();
}

bool markWaylandShortcutHintShown(QString* error) {
    return kHintShown.write("The Wayland shortcut hint was shown.\n", error);
}

} // namespace Platform
