#!/usr/bin/env python3
"""The program in a whole GNOME Shell session: the key GNOME gives it fires from the physical
key. GNOME Shell 43 to 47 has no global shortcuts for programs: the program offers to add a
custom shortcut. GNOME 48 and later bind the program's shortcut through the desktop portal once
the user approves it in GNOME's own "Add Keyboard Shortcuts" dialog, approved here with its
Add button's mnemonic pressed on the keyboard; nothing of the program's shows while that dialog is open. GNOME
matches the keysym the key sends, and on the default keymap the key F14 sends XF86Launch5: the
shortcut names that, and Super + F14 pressed as a keyboard presses it (through Mutter's remote
desktop, by evdev code) converts the clipboard while a Wayland window has the focus. The first
start's one notification comes once the key is settled and says what the key does then; Save
in Preferences, its keys typed on the keyboard, moves a custom shortcut to the new key, while
the key approved in GNOME's dialog stays what GNOME holds."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from gnome_shell_session import (DesktopDidNotStart, GnomeShell, SystemBus,  # noqa: E402
                                 enter_gnome_namespace, portal_binds_shortcuts)
from wayland_session import WaylandClipboard, X11Windows, gsettings, run  # noqa: E402
from harness import Dove, Process, SessionBus, wait_until  # noqa: E402
from notification_monitor import NotificationMonitor  # noqa: E402

enter_gnome_namespace(needs=("wl-copy", "wl-paste", "xdotool", "xprop", "dbus-monitor"))

BINARY = os.environ["TOVALIN_DOVE"]
# The desktop entry the build made beside the program (build/app/, build/data/).
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.dirname(BINARY)), "data",
                             "org.tovalin.Dove.desktop")
DECOMPOSED = "e\u0301 A\u030A \u212B \u304B\u3099"
COMPOSED = "\u00E9 \u00C5 \u212B \u304C"
LIST = ("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings")
OURS = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/tovalin-dove/"
ENTRY = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:" + OURS
# evdev codes, as a keyboard sends them.
SUPER, F14, F13, RETURN = 125, 184, 183, 28
CTRL, F9, TAB, SPACE, HOME, DOWN = 29, 67, 15, 57, 102, 108
ALT, A = 56, 30
PREFERENCES = "Tovalin Dove - Preferences"
# GNOME 48 and later: the portal's shortcut, approved in GNOME's dialog.
PORTAL = portal_binds_shortcuts()
GNOMES_DIALOG = "Add Keyboard Shortcuts"
BOUND = "The desktop converts the clipboard on"


class GnomeShellTest(unittest.TestCase):
    def setUp(self):
        self.system_bus = SystemBus()
        self.addCleanup(self.system_bus.stop)
        self.bus = SessionBus(services=True)
        self.addCleanup(self.bus.stop)
        self.config = tempfile.mkdtemp(prefix="config-")
        # `tovalin-dove` in the PATH that gsd-media-keys runs the shortcut's command with, and
        # in the one the portal finds the desktop entry's program in.
        folder = tempfile.mkdtemp(prefix="bin-")
        os.symlink(BINARY, os.path.join(folder, "tovalin-dove"))
        path = folder + os.pathsep + os.environ["PATH"]
        self.bus.update_activation_environment(XDG_CONFIG_HOME=self.config, PATH=path)
        # Installed as the package installs it: the portal knows an application by its
        # desktop entry, and refuses to register one it cannot find.
        applications = os.path.join(os.environ["HOME"], ".local", "share", "applications")
        os.makedirs(applications, exist_ok=True)
        shutil.copy(DESKTOP_ENTRY, applications)
        env = dict(os.environ, PATH=path, XDG_CONFIG_HOME=self.config)
        self.shell = GnomeShell(self.bus, self.system_bus, env=env)
        self.addCleanup(self.shell.stop)
        self.env = self.shell.env()
        self.clipboard = WaylandClipboard(self.env)
        self.x11 = X11Windows(self.env)
        window = Process([os.environ["WAYLAND_WINDOW"]], self.shell.env(QT_QPA_PLATFORM="wayland"),
                         "window.log")
        self.addCleanup(window.stop)

    def get_the_key(self, dove, notifications=None):
        """Says yes to what this GNOME offers for the key: its own dialog (48 and later) or the
        program's offer of a custom shortcut."""
        if PORTAL:
            self.approve_in_gnomes_dialog(dove, notifications)
        else:
            self.accept_offer(dove, notifications)

    def approve_in_gnomes_dialog(self, dove, notifications=None):
        self.assertTrue(wait_until(lambda: self.shell.focused_window() == GNOMES_DIALOG,
                                   timeout=90),
                        f"GNOME's dialog did not get the focus ({self.shell.focused_window()}):"
                        "\n" + dove.output())
        if notifications:
            # The tray's grace is over, and the program waits on the user's answer there: no
            # notification, no window of its own over the dialog.
            wait_until(lambda: "no tray icons" in dove.output(), timeout=5)
            self.assertEqual(notifications.notifications(), [])
            self.assertEqual(self.x11.find("--name", "Tovalin Dove"), [])
            self.assertEqual(self.shell.focused_window(), GNOMES_DIALOG)
        # Alt+A: the mnemonic of its "_Add" button.
        self.shell.press(ALT, A)
        self.assertTrue(wait_until(lambda: BOUND in dove.output(), timeout=30), dove.output())
        self.assertTrue(wait_until(lambda: self.shell.focused_window() != GNOMES_DIALOG,
                                   timeout=20), "GNOME's dialog stayed open")

    def accept_offer(self, dove, notifications=None):
        self.assertTrue(wait_until(lambda: "add a custom shortcut" in dove.output(), timeout=90),
                        dove.output())
        offer = wait_until(lambda: self.x11.find("--name", "Tovalin Dove"), timeout=20)
        self.assertTrue(offer, "the offer's window did not appear:\n" + dove.output())
        if notifications:
            # Nothing beside the offer: no notification, no other message.
            self.assertEqual(notifications.notifications(), [])
            self.assertEqual(self.x11.find("--name", "Tovalin Dove"), offer)
        self.answer_with_return(offer[0])
        self.assertTrue(wait_until(lambda: "Added the GNOME shortcut" in dove.output(),
                                   timeout=30), dove.output())
        # The message that says so, answered: the focus goes back to the Wayland window.
        added = wait_until(lambda: [w for w in self.x11.find("--name", "Tovalin Dove")
                                    if w != offer[0]], timeout=20)
        self.assertTrue(added, "no message about the added shortcut")
        self.answer_with_return(added[0])
        self.assertTrue(wait_until(lambda: not self.x11.find("--name", "Tovalin Dove"),
                                   timeout=20), "the message stayed open")

    def answer_with_return(self, window):
        """Return on the keyboard once `window` (an X11 window's id) is the active one."""
        run(["xdotool", "windowactivate", "--sync", window], self.env)
        self.assertTrue(wait_until(lambda: self.shell.active_x11_window() == int(window),
                                   timeout=20), f"the window {window} did not get the focus")
        self.shell.press(RETURN)

    def converts_on(self, *keys, expected=True):
        """Whether pressing `keys` with the Wayland window focused converts the clipboard:
        waits for the conversion where one is `expected`, a while longer where none is."""
        self.clipboard.put(DECOMPOSED)
        self.assertTrue(wait_until(lambda: self.shell.active_x11_window() == 0, timeout=20),
                        "a Wayland window did not get the focus")
        self.shell.press(*keys)
        return wait_until(lambda: self.clipboard.get() == COMPOSED,
                          timeout=30 if expected else 3)

    def test_the_key_fires_from_the_physical_key(self):
        # The first start, on a desktop without a tray: the tray's grace ends while the offer
        # or GNOME's dialog is open.
        notifications = NotificationMonitor(self.env)
        self.addCleanup(notifications.stop)
        dove = Dove(self.env, config_home=self.config, no_tray_hint=True,
                    env={"TOVALIN_TRAY_GRACE_MS": "0"}).start()
        self.addCleanup(dove.stop)
        self.get_the_key(dove, notifications)
        if PORTAL:
            # The program asked for the key the physical F14 sends; GNOME keeps the shortcut
            # under the program's application id, and no custom shortcut of the program's.
            self.assertIn("org.tovalin.Dove", gsettings(
                self.env, "get", "org.gnome.settings-daemon.global-shortcuts", "applications"))
            self.assertNotIn(OURS, gsettings(self.env, "get", *LIST) or "")
            held = dove.output().split(BOUND + " ")[1].split(".\n")[0]
            # GNOME's "Press <Super>Launch5", in the program's own way of naming keys.
            self.assertEqual(held, "Super+Launch5")
        else:
            self.assertEqual(gsettings(self.env, "get", ENTRY, "binding"),
                             "'<Super>XF86Launch5'")
            held = "Super+F14"
        # One notification, once the key is settled, true for the key as it is now; it says
        # how to reach Preferences without a tray, so no other message does.
        self.assertTrue(wait_until(lambda: notifications.notifications(), timeout=20),
                        dove.output())
        shown = notifications.notifications()
        self.assertEqual(len(shown), 1, shown)
        for text in ("Tovalin Dove is running", f"press {held}", "no F14 key",
                     "tovalin-dove --preferences"):
            self.assertIn(text, shown[0])
        self.assertNotIn("X11 window", shown[0])
        self.assertTrue(wait_until(lambda: os.path.exists(os.path.join(
            self.config, "tovalin-dove", "no-tray-hint-shown")), timeout=10))
        self.assertEqual(self.x11.find("--name", "Tovalin Dove"), [])
        rows = [
            # name, keys pressed (evdev codes), converts
            ("Super+F14", (SUPER, F14), True),
            ("F14 alone is not the combination", (F14,), False),
            ("Super+F13 is another key", (SUPER, F13), False),
        ]
        for name, keys, converts in rows:
            with self.subTest(name):
                self.assertEqual(self.converts_on(*keys, expected=converts), converts,
                                 self.clipboard.get())

    def test_save_moves_the_shortcut_to_the_new_key(self):
        dove = Dove(self.env, config_home=self.config).start()
        self.addCleanup(dove.stop)
        self.get_the_key(dove)
        self.assertTrue(self.converts_on(SUPER, F14), self.clipboard.get())
        bound_before = dove.output().count(BOUND)

        opened = run([BINARY, "--preferences"], dove.env)
        self.assertEqual(opened.returncode, 0, opened.stderr)
        window = wait_until(lambda: self.x11.find("--name", PREFERENCES), timeout=20)
        self.assertTrue(window, "Preferences did not open:\n" + dove.output())
        run(["xdotool", "windowactivate", "--sync", window[0]], self.env)
        self.assertTrue(wait_until(lambda: self.shell.active_x11_window() == int(window[0]) or
                                   self.shell.focused_window() == PREFERENCES, timeout=20),
                        f"Preferences did not get the focus ({self.shell.focused_window()})")
        # The focus starts on Super; Tab goes on to Alt, Ctrl, Shift, the key. Super off, Ctrl
        # on, F9, and Return saves from the box after the key (on the key, GNOME's theme has
        # Return open its list).
        for key in (SPACE, TAB, TAB, SPACE, TAB, TAB, HOME, *[DOWN] * 8, TAB, RETURN):
            self.shell.press(key)
        self.assertTrue(wait_until(lambda: not self.x11.find("--name", PREFERENCES),
                                   timeout=20),
                        "Preferences stayed open:\n" + dove.output())
        if PORTAL:
            # GNOME keeps the key approved in its dialog (the user changes it in GNOME's
            # Settings): the program asks again and says what the desktop holds.
            self.assertTrue(wait_until(lambda: dove.output().count(BOUND) > bound_before,
                                       timeout=30), dove.output())
            self.assertNotIn("add a custom shortcut", dove.output())
            moved = False
        else:
            self.assertTrue(wait_until(lambda: "The GNOME shortcut is <Control>F9 now" in
                                       dove.output(), timeout=30), dove.output())
            self.assertEqual(gsettings(self.env, "get", ENTRY, "binding"), "'<Control>F9'")
            moved = True

        rows = [
            # name, keys pressed (evdev codes), converts
            ("the new key", (CTRL, F9), moved),
            ("the old key", (SUPER, F14), not moved),
        ]
        for name, keys, converts in rows:
            with self.subTest(name):
                self.assertEqual(self.converts_on(*keys, expected=converts), converts,
                                 self.clipboard.get())


def desktop_failed_only(result):
    """Whether every failure of the run is GNOME Shell not coming up."""
    problems = result.errors + result.failures
    return problems and all(DesktopDidNotStart.__name__ in text for _, text in problems)


if __name__ == "__main__":
    # Now and then GNOME Shell 43 stalls at its start here; the program is tested once a
    # session has come up, three sessions at most.
    for attempt in range(3):
        result = unittest.main(verbosity=2, exit=False).result
        if not desktop_failed_only(result):
            break
        print("GNOME Shell did not come up; the test runs again in a new session.", flush=True)
    sys.exit(0 if result.wasSuccessful() else 1)
