#pragma once
// What the program says once at start: on the very first start, a notification with the hot
// key and where the settings are; on a desktop without a tray, how to reach Preferences.
// Markers in the program's configuration folder remember that each was said; StartMessages
// decides when each is said.

#include <QString>

namespace StartNotices {

// first-run-done and no-tray-hint-shown in the program's folder (ShownOnceMarker).
QString firstRunMarker();
QString noTrayHintMarker();

// The first start is the one with no preference file and no first-run marker; the marker is
// written once its notification showed (StartMessages).
bool firstRunDone();
void markFirstRunDone();
void markNoTrayHintShown();

// How Preferences is reached without a tray, in a message that does not wait, unless the
// marker says it was shown; then writes the marker. Returns whether it showed.
bool showNoTrayHintOnce();

} // namespace StartNotices
