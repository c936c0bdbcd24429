#pragma once
// The program's presence on the desktop: its icon, a tray icon whose menu leads to the menu
// bar's About, Preferences... and Quit items and holds a "Start at login" switch.

#include <QString>
#include <string>

class QAction;
class QIcon;
class QSystemTrayIcon;

// The program's icon (resources/tovalin-dove.svg, compiled in).
QIcon applicationIcon();
// Makes applicationIcon() the window icon of every window of the program.
void installApplicationIcon();

#include <functional>

// What the tray menu's own items do; an item whose action is empty is left out.
struct TrayActions {
    // "Convert the Clipboard Now" (objectName "ConvertNow").
    std::function<void()> convertNow;
    // "Undo Last Conversion" (objectName "UndoLastConversion"), enabled each time the menu
    // opens only when `canUndo` says there is a conversion to undo.
    std::function<void()> undoLastConversion;
    std::function<bool()> canUndo;
    // "Notify after each conversion" (objectName "NotifyAfterConversion"): its check mark
    // follows `notifyAfterConversion` each time the menu opens; toggling it calls the setter.
    std::function<bool()> notifyAfterConversion;
    std::function<void(bool)> setNotifyAfterConversion;
};

// Shows the tray icon (once; later calls return the same one). Its menu holds "Convert the
// Clipboard Now", "Undo Last Conversion", copies of the items "AppAbout", "FilePreferences" and
// "FileQuit" of MainMenuBar() (same names and texts, without their shortcuts, which do nothing
// there), variationSequencesAction(), startAtLoginAction() and "Notify after each conversion"; a
// left click chooses Preferences. Where the desktop has no tray yet, the icon appears when one
// does.
QSystemTrayIcon* installTrayIcon(const TrayActions& actions = {});
// The tray icon's tooltip (the product's name until it is set).
void setTrayToolTip(const QString& text);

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

// The tray menu's checkable "Compose Every Copy" item (objectName "ComposeEveryCopy"), made
// like variationSequencesAction(). Where the clipboard cannot be watched it is disabled, with
// the reason as its tooltip (set by enableComposeEveryCopy()).
QAction* composeEveryCopyAction();
// Enables a Compose Every Copy control where the clipboard can be watched, or
// disables it with `unavailable` (why not, a sentence) in its tooltip.
void enableComposeEveryCopy(QAction* action, const std::string& unavailable);
// Its tooltip: what it does, or why it is not available.
QString composeEveryCopyToolTip(const std::string& unavailable);
