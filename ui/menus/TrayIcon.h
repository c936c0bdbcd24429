#pragma once
// The program's presence on the desktop: its icon, and a tray icon whose menu holds the menu
// bar's own About, Preferences... and Quit items.

class QIcon;
class QSystemTrayIcon;

// The program's icon (resources/tovalin-dove.svg, compiled in).
QIcon applicationIcon();
// Makes applicationIcon() the window icon of every window of the program.
void installApplicationIcon();

// Shows the tray icon (once; later calls return the same one). Its menu holds the very items
// "AppAbout", "FilePreferences" and "FileQuit" of MainMenuBar(); a left click chooses
// Preferences. Returns null and does nothing when the desktop has no system tray.
QSystemTrayIcon* installTrayIcon();
