#pragma once
// sway's IPC (the i3 protocol on the socket $SWAYSOCK names): commands run on the running sway
// as swaymsg runs them, so that a key binding works at once, without editing its
// configuration or reloading it.

#include <QString>

namespace Platform::Sway {

// Runs the sway command `command` ("bindsym Mod4+XF86Launch5 exec tovalin-dove --convert").
// False with `why` set when there is no sway to reach or it refused the command.
bool runCommand(const QString& command, QString* why);

} // namespace Platform::Sway
