#!/usr/bin/env python3
"""The program on a real KDE Plasma compositor (kwin_wayland on its virtual backend, with
XWayland), with the real desktop portals (xdg-desktop-portal and KDE's backend) started on
demand by the session bus: the portal binds the program's shortcut in kglobalaccel with the key
that Super + the physical F14 key sends on Debian's default keymap (XF86Launch5), and that key,
pressed through KWin's fake input device as a keyboard sends it, converts the Wayland clipboard
while a Wayland window is active. The shortcut keeps its key when the program restarts, when
the portals restart, and when the portal alone restarts while KDE's backend keeps running.
System Settings never opens by itself: Plasma 6's backend opens it at every BindShortcuts, so
there the program gives kglobalaccel the shortcut before the session is made."""
import json
import os
import signal
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # wayland_session and harness
from harness import Dove, Process, SessionBus, wait_until  # noqa: E402
from wayland_session import (KWin, WaylandClipboard, enter_private_namespace,  # noqa: E402
                             processes_named, run)

enter_private_namespace(needs=("kwin_wayland", "Xwayland", "qdbus", "wl-copy", "wl-paste",
                               "dbus-daemon", "dbus-update-activation-environment",
                               "/usr/libexec/xdg-desktop-portal"))

SESSION_TOKEN = "tovalin_dove"  # the program's; the desktop names the component after it
# The keys as kglobalaccel stores them: Qt key codes with Qt::META. On Debian's default keymap
# the physical F14 sends XF86Launch5, which KWin 5 (through Qt's table) turns into Key_Launch7
# and KWin 6 into Key_Launch5; F13 sends XF86Tools.
META = 0x10000000
META_LAUNCH7 = META + 0x010000A9
META_LAUNCH5 = META + 0x010000A7
META_TOOLS = META + 0x010000F1
# Physical keys as evdev codes, pressed together.
SUPER_F14 = "125+184"
SUPER_F13 = "125+183"
TAB, HOME, DOWN, RETURN = "15", "102", "108", "28"
DECOMPOSED = "e\u0301 A\u030A \u212B \u304B\u3099"
COMPOSED = "\u00E9 \u00C5 \u212B \u304C"
BOUND = "The desktop converts the clipboard on "


class KdeTest(unittest.TestCase):
    def setUp(self):
        # What the portal would open to show its settings (System Settings) is recorded
        # instead: nothing may open by itself when the program starts.
        self.opened = os.path.join(tempfile.mkdtemp(prefix="opened-"), "opened")
        launchers = tempfile.mkdtemp(prefix="launchers-")
        for name in ("xdg-open", "kde-open5", "kde-open", "kioclient5", "kioclient",
                     "systemsettings", "kcmshell5", "kcmshell6"):
            path = os.path.join(launchers, name)
            with open(path, "w") as f:
                f.write(f'#!/bin/sh\necho "{name} $*" >> {self.opened}\n')
            os.chmod(path, 0o755)
        # Each test starts on a desktop that has never seen the program.
        os.environ["XDG_CONFIG_HOME"] = tempfile.mkdtemp(prefix="desktop-config-")
        self.bus = SessionBus(services=True, env=dict(
            os.environ, PATH=launchers + os.pathsep + os.environ["PATH"]))
        self.addCleanup(self.bus.stop)
        self.kwin = KWin(self.bus)
        self.addCleanup(self.kwin.stop)
        self.env = self.kwin.env()
        self.clipboard = WaylandClipboard(self.env)
        window = Process([os.environ["WAYLAND_WINDOW"]], self.kwin.env(QT_QPA_PLATFORM="wayland"),
                         "window.log")
        self.addCleanup(window.stop)
        self.assertTrue(wait_until(lambda: self.kwin.active_window() == "wayland-window",
                                   timeout=30), "the Wayland window did not become active")
        self.component = self.kwin.component_name(SESSION_TOKEN)
        # Super + the physical F14 as this KWin's kglobalaccel holds it, and as KDE names it.
        self.super_f14, self.super_f14_label = (
            (META_LAUNCH7, "Meta+Launch (7)") if self.kwin.version[0] < 6 else
            (META_LAUNCH5, "Meta+Launch (5)"))
        self.component_path = "/component/" + self.component
        self.doves = []

    def failure_report(self):
        return "\n".join(["--- the program:",
                          *(("running" if dove.alive() else
                             f"ended with status {dove.process.returncode}") + ":\n" +
                            dove.output()[-2000:] for dove in self.doves),
                          "--- bus and portals:", self.bus.output()[-3000:],
                          "--- kwin:", self.kwin.process.output()[-2000:]])

    def start_dove(self, config_home=None):
        dove = Dove(self.env, config_home=config_home).start()
        self.doves.append(dove)
        self.addCleanup(dove.stop)
        return dove

    def assert_bound(self, dove, times=1, keys=None):
        """The portal bound the shortcut (`times` times so far) under one component of the
        program's, which holds `keys` in kglobalaccel; returns the trigger the program says
        the desktop converts on."""
        self.assertTrue(wait_until(lambda: dove.output().count(BOUND) >= times, timeout=90),
                        dove.output() + self.failure_report())
        ours = [c for c in self.kwin.components() if "tovalin" in c]
        self.assertEqual(ours, [self.component_path])
        self.assertEqual(self.kwin.shortcut_keys(self.component_path, "convert"),
                         list(keys or (self.super_f14,)), dove.output() + self.failure_report())
        if os.path.exists(self.opened):
            with open(self.opened) as f:
                self.fail("the desktop opened its settings: " + f.read())
        return dove.output().split(BOUND)[times].split("\n", 1)[0].rstrip(".")

    def assert_key_converts(self, chord=SUPER_F14):
        """The physical keys of `chord`, pressed as a keyboard sends them, convert the Wayland
        clipboard while the Wayland window stays active."""
        self.clipboard.put(DECOMPOSED)
        self.assertEqual(self.kwin.active_window(), "wayland-window")
        self.kwin.press(chord)
        self.assertTrue(wait_until(lambda: self.clipboard.get() == COMPOSED, timeout=30),
                        ascii(self.clipboard.get()) + self.failure_report())
        self.assertEqual(self.kwin.active_window(), "wayland-window")

    def give_key_in_desktop_settings(self, dove, keys, trigger):
        """As System Settings does when the user gives the shortcut other keys (kglobalaccel
        wants all four parts of the action's name, the friendly ones too); the program then
        says it converts on `trigger`."""
        self.kwin.set_shortcut_keys([self.component, "convert", self.component, "convert"], keys)
        self.assertTrue(wait_until(lambda: BOUND + trigger in dove.output(), timeout=30),
                        dove.output() + self.failure_report())
        self.assertEqual(self.kwin.shortcut_keys(self.component_path, "convert"), keys)

    def stop_portals(self, *names):
        for name in names:
            for pid in processes_named(name):
                os.kill(pid, signal.SIGTERM)
        self.assertTrue(wait_until(lambda: not any(processes_named(n) for n in names),
                                   timeout=20))

    def test_the_physical_key_converts_across_restarts(self):
        dove = self.start_dove()
        self.assertEqual(self.assert_bound(dove), self.super_f14_label)
        self.assert_key_converts()
        # Nothing to hint at where the desktop gives the key.
        self.assertFalse(os.path.exists(dove.hint_marker))
        self.assertNotIn("tovalin-dove --convert", dove.output())

        # The portals go away (crash, update); the program binds again on new ones.
        self.stop_portals("xdg-desktop-portal-kde", "xdg-desktop-portal")
        self.assert_bound(dove, times=2)
        self.assert_key_converts()

        # The program restarts: the desktop still holds the key for it.
        status, output = dove.stop()
        self.assertEqual(status, 0, output)
        again = self.start_dove(config_home=dove.config_home)
        self.assert_bound(again)
        self.assert_key_converts()
        self.assertFalse(os.path.exists(again.hint_marker))

    def test_a_key_given_in_the_desktops_settings_is_followed(self):
        dove = self.start_dove()
        self.assert_bound(dove)
        self.give_key_in_desktop_settings(dove, [META_TOOLS], "Meta+Tools")
        self.assert_key_converts(SUPER_F13)

    def test_the_portal_alone_restarts_and_the_users_key_is_kept(self):
        # KDE's backend keeps running and still holds the old portal's session, whose path
        # the new portal's session would take.
        dove = self.start_dove()
        self.assert_bound(dove)
        self.give_key_in_desktop_settings(dove, [META_TOOLS], "Meta+Tools")
        backend = processes_named("xdg-desktop-portal-kde")
        self.stop_portals("xdg-desktop-portal")
        self.assertEqual(processes_named("xdg-desktop-portal-kde"), backend)
        self.assert_bound(dove, times=3, keys=(META_TOOLS,))
        self.assertNotIn("global shortcuts give no hot key", dove.output())
        self.assert_key_converts(SUPER_F13)

    def save_in_preferences(self, dove, *chords):
        """Opens Preferences, types `chords` into it through the keyboard and saves with
        Return."""
        opened = run([dove.binary, "--preferences"], dove.env)
        self.assertEqual(opened.returncode, 0, opened.stderr)
        self.assertTrue(wait_until(lambda: self.kwin.active_window() == "tovalin-dove",
                                   timeout=30), "Preferences did not become active")
        self.kwin.press(*chords, RETURN)
        self.assertTrue(wait_until(lambda: self.kwin.active_window() == "wayland-window",
                                   timeout=30), "Preferences did not close")

    def test_save_in_preferences_keeps_the_key_the_desktop_holds(self):
        # The desktop holds the key: a combination saved in Preferences only proposes one,
        # which KDE does not take in place of the key it holds.
        dove = self.start_dove()
        self.assert_bound(dove)
        # Focus starts on Super; Tab goes on to Alt, Ctrl, Shift, then the key: F9.
        self.save_in_preferences(dove, TAB, TAB, TAB, TAB, HOME, *[DOWN] * 8)

        def saved():
            with open(dove.pref_file) as f:
                return json.load(f).get("FKey") == "F9"

        self.assertTrue(wait_until(saved, timeout=20))
        # The program binds again and says so with the key the desktop still holds, which
        # still converts; Preferences names that key and where to change it.
        self.assertEqual(self.assert_bound(dove, times=2), self.super_f14_label)
        self.assert_key_converts()

    def test_convert_command_with_a_wayland_window_active(self):
        dove = self.start_dove()
        self.assert_bound(dove)
        rows = [
            # name, clipboard before, exit status, clipboard after
            ("composes, protected characters kept", DECOMPOSED, 0, COMPOSED),
            ("leftover mark: the alert, the clipboard unchanged", "q\u0301", 3, "q\u0301"),
        ]
        for name, before, status, after in rows:
            with self.subTest(name):
                self.clipboard.put(before)
                self.assertEqual(self.kwin.active_window(), "wayland-window")
                r = dove.convert()
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertEqual(self.clipboard.get(), after)
        self.assertTrue(wait_until(lambda: self.kwin.active_window() == "tovalin-dove",
                                   timeout=20), "the alert did not come to the front")


if __name__ == "__main__":
    unittest.main(verbosity=2)
