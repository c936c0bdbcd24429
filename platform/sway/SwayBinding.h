#pragma once
// The one key binding the program keeps in the running sway: made at start-up and made anew
// when the hot key changes, the binding it replaces taken back, so that only the key of the
// settings runs the command.

#include <QString>

namespace Platform::Sway {

// Binds `binding` (sway's command without its action: "bindsym Mod4+XF86Launch5") to run
// `command` in the running sway, after taking back the binding an earlier call made when it
// was another. False with `why` set when sway could not be reached or refused the binding.
bool bindCommand(const QString& binding, const QString& command, QString* why);

} // namespace Platform::Sway
