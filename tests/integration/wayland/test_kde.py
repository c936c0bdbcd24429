#!/usr/bin/env python3
"""The program on a real KDE Plasma compositor (kwin_wayland on its virtual backend, with
XWayland), with the real desktop portals (xdg-desktop-portal and KDE's backend) started on
demand by the session bus: the portal binds the program's shortcut with Super+F14 in
kglobalaccel, and invoking it there (KWin has no virtual keyboard for wtype) converts the
Wayland clipboard while a Wayland window is active. The shortcut keeps its key when the portal
restarts and when the program restarts."""
import os
import signal
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # wayland_session and harness
from harness import Dove, Process, SessionBus, wait_until  # noqa: E402
from wayland_session import (KWin, WaylandClipboard, enter_private_namespace,  # noqa: E402
                             processes_named)

enter_private_namespace(needs=("kwin_wayland", "Xwayland", "qdbus", "wl-copy", "wl-paste",
                               "dbus-daemon", "dbus-update-activation-environment",
                               "/usr/libexec/xdg-desktop-portal"))

SESSION_TOKEN = "tovalin_dove"  # the program's; the desktop names the component after it
META_F14 = 0x10000000 + 0x0100003D      # Qt::META + Qt::Key_F14
META_F13 = 0x10000000 + 0x0100003C
DECOMPOSED = "e\u0301 A\u030A \u212B \u304B\u3099"
COMPOSED = "\u00E9 \u00C5 \u212B \u304C"
BOUND = "converts the clipboard on Meta+F14"


class KdeTest(unittest.TestCase):
    def setUp(self):
        # What the portal would open to show its settings (System Settings) is recorded
        # instead: nothing may open by itself when the program starts.
        self.opened = os.path.join(tempfile.mkdtemp(prefix="opened-"), "opened")
        launchers = tempfile.mkdtemp(prefix="launchers-")
        for name in ("xdg-open", "kde-open5", "kde-open", "kioclient5", "systemsettings",
                     "kcmshell5"):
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
        self.component_path = "/component/" + self.component

    def failure_report(self):
        return "\n".join(["--- bus and portals:", self.bus.output()[-3000:],
                          "--- kwin:", self.kwin.process.output()[-2000:]])

    def start_dove(self, config_home=None):
        dove = Dove(self.env, config_home=config_home).start()
        self.addCleanup(dove.stop)
        return dove

    def assert_bound(self, dove, times=1):
        """The portal bound the shortcut (`times` times so far), with Meta+F14 in kglobalaccel
        under one component of the program's."""
        self.assertTrue(wait_until(lambda: dove.output().count(BOUND) >= times, timeout=90),
                        dove.output() + self.failure_report())
        ours = [c for c in self.kwin.components() if "tovalin" in c]
        self.assertEqual(ours, [self.component_path])
        self.assertEqual(self.kwin.shortcut_keys(self.component_path, "convert"), [META_F14])
        if os.path.exists(self.opened):
            with open(self.opened) as f:
                self.fail("the desktop opened its settings: " + f.read())

    def assert_invoking_converts(self):
        self.clipboard.put(DECOMPOSED)
        self.assertEqual(self.kwin.active_window(), "wayland-window")
        self.kwin.invoke(self.component_path, "convert")
        self.assertTrue(wait_until(lambda: self.clipboard.get() == COMPOSED, timeout=30),
                        ascii(self.clipboard.get()))
        self.assertEqual(self.kwin.active_window(), "wayland-window")

    def test_the_portal_binds_the_key_and_it_converts_across_restarts(self):
        dove = self.start_dove()
        self.assert_bound(dove)
        self.assert_invoking_converts()
        # Nothing to hint at where the desktop gives the key.
        self.assertFalse(os.path.exists(dove.hint_marker))
        self.assertNotIn("tovalin-dove --convert", dove.output())

        # The portal goes away (crash, update); the program binds again on a new one.
        for name in ("xdg-desktop-portal-kde", "xdg-desktop-portal"):
            for pid in processes_named(name):
                os.kill(pid, signal.SIGTERM)
        self.assertTrue(wait_until(lambda: not processes_named("xdg-desktop-portal"),
                                   timeout=20))
        self.assert_bound(dove, times=2)
        self.assert_invoking_converts()

        # The program restarts: the desktop still holds the key for it.
        status, output = dove.stop()
        self.assertEqual(status, 0, output)
        again = self.start_dove(config_home=dove.config_home)
        self.assert_bound(again)
        self.assert_invoking_converts()
        self.assertFalse(os.path.exists(again.hint_marker))

    def test_a_key_given_in_the_desktops_settings_is_followed(self):
        dove = self.start_dove()
        self.assert_bound(dove)
        # As System Settings does when the user gives the shortcut another key (kglobalaccel
        # wants all four parts of the action's name, the friendly ones too).
        self.kwin.set_shortcut_keys([self.component, "convert", self.component, "convert"],
                                    [META_F13])
        self.assertTrue(wait_until(lambda: "converts the clipboard on Meta+F13" in dove.output(),
                                   timeout=30), dove.output() + self.failure_report())
        self.assertEqual(self.kwin.shortcut_keys(self.component_path, "convert"), [META_F13])
        self.assert_invoking_converts()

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
