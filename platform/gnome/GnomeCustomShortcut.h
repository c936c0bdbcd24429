#pragma once
// GNOME's custom keyboard shortcuts (Settings, Keyboard, Custom Shortcuts): the list
// `custom-keybindings` of org.gnome.settings-daemon.plugins.media-keys names one settings path
// per shortcut, each holding a name, a command and a binding. GNOME 43 to 47 offers programs
// no global shortcuts of their own; a custom shortcut that runs `tovalin-dove --convert` is
// the way to a key there. Written through the `gsettings` tool, only when the user asks.

#include <QString>

namespace Platform::Gnome {

// The settings path of Tovalin Dove's own custom shortcut.
inline constexpr const char* kShortcutPath =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tovalin-dove/";
// Its name in GNOME's Settings.
inline constexpr const char* kShortcutName = "Tovalin Dove: convert the clipboard";

// Whether GNOME's custom shortcuts can be written here (gsettings and the schema exist).
bool customShortcutsAvailable();

// Whether Tovalin Dove's custom shortcut is among GNOME's custom shortcuts.
bool hasCustomShortcut();

// Adds Tovalin Dove's custom shortcut running `command` on `accelerator` (GNOME's syntax:
// "<Super>XF86Launch5", "<Control><Alt>F5": the keysym the key sends), or updates it when it is
// there already. False with `why` set when gsettings refused.
bool addCustomShortcut(const QString& accelerator, const QString& command, QString* why);

} // namespace Platform::Gnome
