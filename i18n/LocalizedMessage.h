#pragma once
// The messages the program shows (message boxes, notifications, the About box's hint), each
// looked up by its key ("LocalizedMessage.kName") with its English default. Each function
// fills in its arguments; commands, paths and key combinations go in as
// Localization::literal() units, so that no message breaks a line inside them.

#include <QString>
#include <QStringList>

namespace LocalizedMessage {

// A hot key that cannot be registered. `reason` is a sentence.
QString kHotkeyUnavailable(const QString& combination, const QString& reason);
// The reason when the program has no hot key service at all.
QString kNoHotkeyService();

// The preference file lacks settings, or holds them in a form that cannot be used; every
// one of them is named.
QString kMissingSetting(const QString& file, const QStringList& settings);
// The preference folder cannot be created, or the file cannot be read, at start-up.
QString kPreferenceFolderUnavailable(const QString& folder, const QString& reason);
QString kPreferenceFileUnreadable(const QString& file, const QString& reason);
// Save in Preferences could not write the file.
QString kSaveFailed(const QString& file, const QString& reason);
// A setting switched from a menu could not be written to the file.
QString kSettingNotSaved(const QString& file, const QString& reason);

// A Wayland desktop whose global shortcuts give no hot key: why, when the desktop gave no
// reason of its own; the hint, shown once (`reason`, a sentence; `advice`, how to bind the
// command there); and a line for the About box.
QString kWaylandNoShortcuts();
QString kWaylandShortcutHint(const QString& reason, const QString& advice);
QString kWaylandShortcutHintLine();
// How to bind `command` to `keys`: in general, in KDE Plasma's and GNOME's settings, and on
// sway, where `line` is the line for its configuration.
QString kShortcutAdviceGeneric(const QString& keys, const QString& command);
QString kShortcutAdviceKde(const QString& keys, const QString& command);
QString kShortcutAdviceGnome(const QString& keys, const QString& command);
QString kShortcutAdviceSway(const QString& keys, const QString& line);
// sway, where Tovalin Dove bound `keys` in the running sway itself: `line` keeps the binding
// after sway restarts.
QString kShortcutAdviceSwayBound(const QString& keys, const QString& line);
// GNOME: the offer to add a custom shortcut named `name` that runs `command` on `keys`, its
// two buttons, and what came of it.
QString kGnomeShortcutOffer(const QString& reason, const QString& keys, const QString& command,
                            const QString& name);
QString kAddShortcut();
// The button of a hint that puts its command or configuration line on the clipboard.
QString kCopyToClipboard();
QString kNotNow();
QString kGnomeShortcutAdded(const QString& keys);
QString kGnomeShortcutFailed(const QString& reason);
// What the desktop holds for the hot key, as Preferences shows it: GNOME's custom shortcut
// named `name` on `keys`, the binding `line` made in the running sway, or the desktop's refusal
// of `keys` with its `reason` (the key then works only while an X11 window is active).
QString kDesktopHoldsGnome(const QString& keys, const QString& name);
QString kDesktopHoldsSway(const QString& keys, const QString& line);
QString kDesktopRefused(const QString& keys, const QString& reason);

// "Start at login" could not write or remove the autostart entry.
QString kAutostartFolderUncreatable(const QString& folder);
QString kAutostartUnwritable(const QString& file, const QString& reason);
QString kAutostartUnremovable(const QString& file, const QString& reason);

// The button of a message that leads to the settings window.
QString kOpenPreferences();
// Where the desktop opens no manual page: how to read it (%1, the command).
QString kReadManual(const QString& command);

// The command that converts the clipboard from a desktop shortcut: "tovalin-dove --convert".
QString convertCommand();

} // namespace LocalizedMessage
