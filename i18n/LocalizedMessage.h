#pragma once
// The messages the program shows (message boxes, notifications, the About box's hint), each
// looked up by its key ("LocalizedMessage.kName") with its English default. Each function
// fills in its arguments; commands, paths and key combinations go in as
// Localization::literal() units, so that no message breaks a line inside them.

#include <QString>

namespace LocalizedMessage {

// A hot key that cannot be registered. `reason` is a sentence.
QString kHotkeyUnavailable(const QString& combination, const QString& reason);
// The desktop portal's global shortcut failed. `reason` is a sentence.
QString kPortalShortcutFailed(const QString& combination, const QString& reason);
// The reason when the program has no hot key service at all.
QString kNoHotkeyService();
// A conversion ended by an unexpected error.
QString kConversionFailed(const QString& reason);

// The preference file lacks a setting, or holds one of the wrong kind.
QString kMissingSetting(const QString& file, const QString& setting);
// The preference folder cannot be created, or the file cannot be read, at start-up.
QString kPreferenceFolderUnavailable(const QString& folder, const QString& reason);
QString kPreferenceFileUnreadable(const QString& file, const QString& reason);
// Save in Preferences could not write the file.
QString kSaveFailed(const QString& file, const QString& reason);

// A Wayland desktop without a global shortcut portal: the advice, shown once, and the same
// in one line for the About box.
QString kWaylandShortcutHint();
QString kWaylandShortcutHintLine();

// "Start at login" could not write or remove the autostart entry.
QString kAutostartFolderUncreatable(const QString& folder);
QString kAutostartUnwritable(const QString& file, const QString& reason);
QString kAutostartUnremovable(const QString& file, const QString& reason);

// The button of a message that leads to the settings window.
QString kOpenPreferences();

// The command that converts the clipboard from a desktop shortcut: "tovalin-dove --convert".
QString convertCommand();

} // namespace LocalizedMessage
