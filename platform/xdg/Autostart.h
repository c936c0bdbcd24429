#pragma once
// Starting at login the freedesktop.org way, on X11 and Wayland alike: an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/<application id>.desktop, the installed desktop entry.

#include <QString>

namespace Platform::XdgAutostart {

// Where the entry is.
QString entryPath();
// The entry's text for starting `program` (an absolute path): the installed desktop entry,
// whose Exec keys name the program alone when it is the one found under that name in PATH,
// else its absolute path, quoted as desktop entries need.
QString entryText(const QString& program);
// Whether the entry exists.
bool isEnabled();
// Writes the entry for the running program (atomically) or removes it. False with `error`
// set when the file could not be written or removed.
bool setEnabled(bool on, QString* error);

} // namespace Platform::XdgAutostart
