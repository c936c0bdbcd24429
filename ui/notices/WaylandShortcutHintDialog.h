#pragma once
// The hint for Wayland desktops whose global shortcuts give no hot key (see
// platform/portal/WaylandShortcutHint.h for when it is due): how to bind the conversion
// command in the desktop's own keyboard settings, or on GNOME an offer to add the shortcut.

#include "keys/KeyCombination.h"
#include "platform/Session.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Alerts;
class Clipboard;
} // namespace Platform
class QMessageBox;

// Where the hint's button puts its text: the clipboard the conversions write (on Wayland the
// compositor's own, which XWayland's does not reach), and the alerts that say when it refused.
struct HintClipboard {
    Platform::Clipboard* clipboard = nullptr;
    Platform::Alerts* alerts = nullptr;
};

// Shows the hint with `advice` (how to bind the command on this desktop) in a message that
// does not wait for the user (also on standard error) when it is due, then remembers that it
// was shown. `why`, a sentence, says why the desktop's global shortcuts give no hot key (empty:
// the desktop offers none). With `copyText` (the command or configuration line of the advice)
// and a clipboard in `copyTo`, a button puts it on that clipboard as it is. Returns the message
// shown (it deletes itself when closed), or null.
QMessageBox* showWaylandShortcutHintOnce(const QString& why, const QString& advice,
                                         const QString& copyText = {},
                                         const HintClipboard& copyTo = {});

// Told once the desktop's part is settled: whether the desktop now runs the conversion on the
// key from anywhere (a binding made in sway, the GNOME shortcut added or updated), or the key
// works only while an X11 window is active; and, where the program made or asked for a
// binding, a sentence on what the desktop holds now or why it refused (else empty). With the
// GNOME offer, when the user answers it.
using KeySettled = std::function<void(bool fromAnywhere, const QString& desktopHolds)>;

// The line for sway's configuration that runs the conversion command on the combination, naming
// `key` as the keymap has it ("bindsym Mod4+XF86Launch5 exec tovalin-dove --convert").
QString swayBindingLine(const Keys::KeyCombination& keys, const Keys::PhysicalKey& key);

// How to bind the command on `desktop`, a few lines naming the combination; `key` is its
// function key as the session's keymap has it.
QString shortcutAdvice(Platform::WaylandDesktop desktop, const Keys::KeyCombination& keys,
                       const Keys::PhysicalKey& key);

// Tells the user once how to get a key on `desktop` for the combination; `why` as for
// showWaylandShortcutHintOnce. The bindings name the key as the session's keymap has it. On
// sway the binding is made in the running sway at every call (sway forgets it when it
// restarts; a call after Save in Preferences moves it to the new key), and the hint gives the
// line that keeps it. On GNOME, where its custom shortcuts can be written, the message offers
// to add one that runs the conversion command; it is written only when the user presses its button,
// and from then on each call gives it the combination's key. Elsewhere it is the hint with
// shortcutAdvice(). `fkey` and `modifiers` as in the live settings ("F14", {"command"});
// settings that make no combination get no hint (and `settled` is not called); the hint's
// button copies through `copyTo`. Returns the hint or offer shown (it deletes itself when
// closed), or null.
QMessageBox* adviseDesktopShortcutOnce(Platform::WaylandDesktop desktop, const QString& why,
                                       const std::string& fkey,
                                       const std::vector<std::string>& modifiers,
                                       const HintClipboard& copyTo, const KeySettled& settled = {});
