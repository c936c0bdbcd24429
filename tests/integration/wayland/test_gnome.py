#!/usr/bin/env python3
"""The program on GNOME's compositor (mutter, headless, with XWayland). Mutter offers no
data-control protocol, so the program reads and writes the clipboard through XWayland, which
Mutter keeps in step with the Wayland clipboard whatever window has the focus: with a Wayland
window focused, `tovalin-dove --convert` converts what wl-copy put there. GNOME 43 has no
global shortcuts for programs (the KDE portal backend, installed here, is tried and fails), so
the program offers once to add a GNOME custom shortcut that runs the command, and writes it
only when the user accepts."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # wayland_session and harness
from harness import Dove, Process, SessionBus, wait_until  # noqa: E402
from wayland_session import (Mutter, WaylandClipboard, X11Windows,  # noqa: E402
                             enter_private_namespace, gsettings, run)

enter_private_namespace(needs=("mutter", "Xwayland", "wl-copy", "wl-paste", "xdotool", "xprop",
                               "gsettings", "dbus-daemon", "dbus-update-activation-environment"))

BINARY = os.environ["TOVALIN_DOVE"]
DECOMPOSED = "e\u0301 A\u030A \u212B \u304B\u3099"
COMPOSED = "\u00E9 \u00C5 \u212B \u304C"
LIST = ("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings")
OURS = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tovalin-dove/"
ENTRY = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + OURS


class GnomeTest(unittest.TestCase):
    def setUp(self):
        # The installed services (dconf for GNOME's settings, the portals) start on demand.
        self.bus = SessionBus(services=True)
        self.addCleanup(self.bus.stop)
        # The user's config folder, where dconf keeps GNOME's settings too: the program, the
        # test and dconf's service all find them there.
        self.config = tempfile.mkdtemp(prefix="config-")
        self.bus.update_activation_environment(XDG_CONFIG_HOME=self.config)
        self.mutter = Mutter(self.bus)
        self.addCleanup(self.mutter.stop)
        folder = self.tmp_bin()
        self.env = self.mutter.env(PATH=folder + os.pathsep + os.environ["PATH"],
                                   XDG_CONFIG_HOME=self.config)
        self.clipboard = WaylandClipboard(self.env)
        self.x11 = X11Windows(self.env)
        window = Process([os.environ["WAYLAND_WINDOW"]], self.mutter.env(QT_QPA_PLATFORM="wayland"),
                         "window.log")
        self.addCleanup(window.stop)

    def tmp_bin(self):
        folder = tempfile.mkdtemp(prefix="bin-")
        os.symlink(BINARY, os.path.join(folder, "tovalin-dove"))
        return folder

    def start_dove(self):
        dove = Dove(self.env, config_home=self.config).start()
        self.addCleanup(dove.stop)
        # No data control here: the X11 clipboard through XWayland.
        self.assertTrue(wait_until(lambda: "X11 clipboard instead" in dove.output(), timeout=30))
        return dove

    def wait_for_offer(self, dove):
        self.assertTrue(wait_until(lambda: "add a custom shortcut" in dove.output(), timeout=90),
                        dove.output())
        self.assertTrue(wait_until(lambda: self.x11.find("--name", "Tovalin Dove"), timeout=20),
                        "the offer's window did not appear:\n" + dove.output())
        return self.x11.find("--name", "Tovalin Dove")[0]

    def answer(self, window, key):
        activated = run(["xdotool", "windowactivate", "--sync", window], self.env)
        self.assertEqual(activated.returncode, 0, activated.stderr)
        pressed = run(["xdotool", "key", key], self.env)
        self.assertEqual(pressed.returncode, 0, pressed.stderr)
        self.assertTrue(wait_until(lambda: window not in self.x11.find("--name", "Tovalin Dove"),
                                   timeout=20), "the offer stayed open")

    def test_convert_with_a_wayland_window_focused(self):
        dove = self.start_dove()
        self.answer(self.wait_for_offer(dove), "Escape")
        rows = [
            # name, clipboard before, exit status, clipboard after
            ("composes, protected characters kept", DECOMPOSED, 0, COMPOSED),
            ("leftover mark: the alert, the clipboard unchanged", "q\u0301", 3, "q\u0301"),
        ]
        for name, before, status, after in rows:
            with self.subTest(name):
                self.clipboard.put(before)
                # A Wayland window has the focus, no X11 window.
                self.assertTrue(wait_until(lambda: self.mutter.active_x11_window() == 0,
                                           timeout=20))
                r = dove.convert()
                self.assertEqual(r.returncode, status, r.stderr)
                # Mutter hands the clipboard only to a client with the focus, which the alert
                # may hold for a moment: wl-paste is refused until wl-paste's own surface has it.
                self.assertTrue(wait_until(lambda: self.clipboard.get() == after, timeout=30),
                                f"{self.clipboard.get()!r}: {self.clipboard.last_error}")

    def test_compose_every_copy_follows_wayland_copies(self):
        # Mutter keeps XWayland's clipboard in step, so the program sees each Wayland copy
        # there (XFixes) and composes it.
        os.makedirs(os.path.join(self.config, "tovalin-dove"), exist_ok=True)
        with open(os.path.join(self.config, "tovalin-dove", "tovalin-dove.pref"), "w") as f:
            json.dump({"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
                       "FKey": "F14", "Modifiers": "command", "IsComposingEveryCopy": True}, f)
        dove = self.start_dove()
        self.answer(self.wait_for_offer(dove), "Escape")
        self.assertTrue(wait_until(lambda: self.mutter.active_x11_window() == 0, timeout=20))
        # wl-copy keeps serving in the background until the program's copy replaces it.
        subprocess.run(["wl-copy", "--", DECOMPOSED], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertTrue(wait_until(lambda: self.clipboard.get() == COMPOSED, timeout=30),
                        dove.output())
        self.assertEqual(dove.output().count("Composed a copied text."), 1)

    def test_the_shortcut_is_added_only_when_the_user_accepts(self):
        dove = self.start_dove()
        # Not now: nothing written, and the offer does not come again.
        self.answer(self.wait_for_offer(dove), "Escape")
        self.assertNotIn(OURS, gsettings(self.env, "get", *LIST) or "")
        status, output = dove.stop()
        self.assertEqual(status, 0, output)
        again = self.start_dove()
        self.clipboard.put(DECOMPOSED)
        self.assertEqual(again.convert().returncode, 0)
        self.assertNotIn("add a custom shortcut", again.output())
        again.stop()

        # A user who accepts gets the shortcut, beside the ones already there.
        os.remove(dove.hint_marker)
        other = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/"
        self.assertIsNotNone(gsettings(self.env, "set", *LIST, f"['{other}']"))
        first = self.start_dove()
        self.answer(self.wait_for_offer(first), "Return")
        self.assertTrue(wait_until(lambda: "Added the GNOME shortcut" in first.output(),
                                   timeout=30), first.output())
        self.assertEqual(gsettings(self.env, "get", *LIST), f"['{other}', '{OURS}']")
        # The keysym the physical key F14 sends on the session's keymap, which GNOME matches.
        self.assertEqual(gsettings(self.env, "get", ENTRY, "binding"), "'<Super>XF86Launch5'")
        self.assertEqual(gsettings(self.env, "get", ENTRY, "command"), "'tovalin-dove --convert'")
        self.assertEqual(gsettings(self.env, "get", ENTRY, "name"),
                         "'Tovalin Dove: convert the clipboard'")

        # From then on the shortcut follows the settings' key, without asking again.
        first.stop()
        with open(os.path.join(self.config, "tovalin-dove", "tovalin-dove.pref"), "w") as f:
            json.dump({"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
                       "FKey": "F9", "Modifiers": "control,shift"}, f)
        following = self.start_dove()
        self.assertTrue(wait_until(lambda: "GNOME shortcut is <Control><Shift>F9 now" in
                                   following.output(), timeout=60), following.output())
        self.assertEqual(gsettings(self.env, "get", ENTRY, "binding"), "'<Control><Shift>F9'")
        self.assertEqual(gsettings(self.env, "get", *LIST), f"['{other}', '{OURS}']")
        self.assertNotIn("add a custom shortcut", following.output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
