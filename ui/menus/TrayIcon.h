#pragma once
// The program's presence on the desktop: its icon, a tray icon whose menu holds the menu
// bar's own About, Preferences... and Quit items and a "Start at login" switch.

#include <QString>

class QAction;
class QIcon;
class QSystemTrayIcon;

// The program's icon (resources/tovalin-dove.svg, compiled in).
QIcon applicationIcon();
// Makes applicationIcon() the window icon of every window of the program.
void installApplicationIcon();

// Shows the tray icon (once; later calls return the same one). Its menu holds the very items
// "AppAbout", "FilePreferences" and "FileQuit" of MainMenuBar(), with
// variationSequencesAction() and startAtLoginAction() after Preferences...; a left click
// chooses Preferences. Returns null and does nothing when the desktop has no system tray.
QSystemTrayIcon* installTrayIcon();

// A line for the About box about how the hot key reaches the program on this desktop (set at
// start-up when it needs saying, as on Wayland without a global shortcut portal); empty when
// there is nothing to say.
void setDesktopShortcutHint(const QString& hint);
QString desktopShortcutHint();

// The tray menu's checkable "Start at login" item (objectName "StartAtLogin"), built on first
// use, over Platform::XdgAutostart. Its check mark follows the entry each time it is shown;
// toggling it writes or removes the entry, and when that fails it says why in a message and
// shows the file's real state.
QAction* startAtLoginAction();

// The tray menu's checkable "Write Compatibility Ideographs as Variation Sequences" item
// (objectName "WriteVariationSequences"), built on first use and unchecked. Choosing it runs
// the handler registered for its name (addMenuHandler) with the new state in isChecked();
// whoever holds the setting sets the check mark when it loads it.
QAction* variationSequencesAction();
