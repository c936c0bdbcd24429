#pragma once
// How a command line that the desktop runs (an autostart entry, a keyboard shortcut) names
// this program: by its name alone when PATH finds this very program under it, else by its
// absolute path.

#include <QString>

namespace Platform::XdgLaunch {

// Whether PATH finds `program` (an absolute path) under its file name.
bool foundInPath(const QString& program);

// The command line that asks the running program to convert: "tovalin-dove --convert" when
// PATH finds this program, else its absolute path, quoted for a shell, with --convert.
QString convertCommand();

} // namespace Platform::XdgLaunch
