#pragma once
// What the program says once at start: on the very first start, a notification with the hot
// key and where the settings are; on a desktop without a tray, how to reach Preferences.
// Markers in the program's configuration folder remember that each was said.

#include <QString>

namespace Platform {
class Notifications;
}

namespace StartNotices {

// first-run-done and no-tray-hint-shown in the program's folder (ShownOnceMarker).
QString firstRunMarker();
QString noTrayHintMarker();

// The first start: no preference file and no first-run marker. Notifies (naming
// `combination`, and how Preferences is reached with or without a tray) and, once the desktop
// says the notification showed, writes the marker. Returns whether it asked to notify.
bool notifyOnFirstRun(bool preferenceFileExists, Platform::Notifications& notifications,
                      const QString& combination, bool trayShown);

// How Preferences is reached without a tray, in a message that does not wait, unless the
// marker says it was shown; then writes the marker. Returns whether it showed.
bool showNoTrayHintOnce();

} // namespace StartNotices
