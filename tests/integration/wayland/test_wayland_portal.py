#!/usr/bin/env python3
"""The program in a Wayland session (WAYLAND_DISPLAY set; it still draws and reads the
clipboard through the xcb platform on Xvfb): its hot key goes through a fake desktop portal
on the test's session bus (which starts no installed service). Wherever the portal gives no
shortcut (none there, declined, an empty answer, no answer, gone) the X11 key grabs take
over and the user is told once how to bind `tovalin-dove --convert`. The real portals are
tested in test_kde.py and test_sway.py."""
import json
import os
import queue
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]
FAKE_PORTAL = os.environ["FAKE_PORTAL"]
WAYLAND = {"WAYLAND_DISPLAY": "wayland-fake"}
# The hint names the command; this program is not on the PATH here, so by its full path.
HINT_COMMAND = "'%s' --convert" % BINARY


def prefs(**values):
    settings = {"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
                "FKey": "F14", "Modifiers": "command"}
    settings.update(values)
    return json.dumps(settings, indent=2)


class FakePortal:
    """fake_global_shortcuts_portal on the X server's session bus; its reports are read on a
    thread so that waiting for one never blocks past its time-out."""

    def __init__(self, x, *args):
        self.process = subprocess.Popen([FAKE_PORTAL, *args], env=x.env(), text=True,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.messages = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.expect("ready")

    def _read(self):
        for line in self.process.stdout:
            self.messages.put(json.loads(line))

    def expect(self, event, timeout=20):
        deadline = time.monotonic() + timeout
        while True:
            try:
                message = self.messages.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"the fake portal reported no {event!r}") from None
            if message.get("event") == event:
                return message

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()  # it quits when its input ends
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.reader.join(10)
        self.process.stdout.close()


class WaylandPortalTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer(bus_services=False).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def portal(self, *args):
        portal = FakePortal(self.x, *args)
        self.addCleanup(portal.stop)
        return portal

    def dove(self, **kwargs):
        dove = Dove(self.x, env=WAYLAND, **kwargs)
        self.addCleanup(dove.__exit__, None, None, None)
        return dove

    def activation_converts(self, portal):
        """Activates the shortcut until the clipboard is converted: the portal's report of the
        bind may come before the program has its answer."""
        self.x.put_clipboard("e\u0301")

        def activated():
            portal.send("activate")
            return wait_until(lambda: self.x.clipboard() == "\u00E9", timeout=1.0)

        return wait_until(activated, timeout=15, interval=0)

    def test_the_shortcut_is_bound_with_the_chosen_combination_and_converts(self):
        # The trigger names what the key sends in the X server's default keymap: F14 sends
        # XF86Launch5 there, F5 sends F5.
        rows = [
            # name, fake portal's options, preference file, the trigger asked for
            ("defaults", [], None, "LOGO+XF86Launch5"),
            ("every modifier", [], prefs(FKey="F5", Modifiers="command,shift,option,control"),
             "CTRL+ALT+SHIFT+LOGO+F5"),
            # GNOME 48's portal answers an approved bind with response 2 and the shortcuts.
            ("approved with response 2", ["--response-2"], None, "LOGO+XF86Launch5"),
        ]
        for name, options, pref_text, trigger in rows:
            with self.subTest(name):
                portal = FakePortal(self.x, *options)
                dove = Dove(self.x, env=WAYLAND)
                try:
                    if pref_text:
                        dove.write_prefs(pref_text)
                    dove.start()
                    # The program names its application before its first portal call (GNOME
                    # binds nothing for a program it cannot name), and the shortcut goes along
                    # with CreateSession too (KDE Plasma 5.27 takes it only from there).
                    session = portal.expect("session")
                    self.assertEqual((session["app_id"], session["shortcuts"]),
                                     ("org.tovalin.Dove", ["convert"]))
                    bound = portal.expect("bind")
                    self.assertEqual((bound["id"], bound["trigger"], bound["description"]),
                                     ("convert", trigger, "Convert the clipboard to NFC"))
                    self.assertTrue(self.activation_converts(portal))
                    # With a portal there is nothing to tell the user.
                    self.assertFalse(os.path.exists(self.hint_marker(dove)))
                    status, err = dove.stop()
                    self.assertEqual(status, 0, err)
                    self.assertNotIn(HINT_COMMAND, err)
                    portal.expect("client-closed")  # the session ends with the program
                finally:
                    dove.__exit__(None, None, None)
                    portal.stop()

    def test_a_closed_session_and_a_restarted_portal_get_the_shortcut_again(self):
        portal = self.portal()
        dove = self.dove().start()
        first = portal.expect("bind")
        portal.send("close")
        second = portal.expect("bind")
        # The session token stays the same: desktops name the shortcut's settings after it.
        self.assertEqual(second["session"], first["session"])
        self.assertTrue(self.activation_converts(portal))

        portal.stop()
        restarted = self.portal()
        again = restarted.expect("bind")
        self.assertEqual((again["trigger"], again["session"]), ("LOGO+XF86Launch5", first["session"]))
        self.assertTrue(self.activation_converts(restarted))
        # The user gives the shortcut another key in the desktop's settings: that is the key.
        restarted.send("change Ctrl+F5")
        self.assertTrue(wait_until(lambda: "on Ctrl+F5" in dove.output(), timeout=10))
        status, err = dove.stop()
        self.assertEqual(status, 0, err)

    def test_a_portal_that_gives_no_shortcut_leaves_the_x11_key_and_the_hint(self):
        rows = [
            # name, fake portal's option, what the program says
            ("declined", "--declined", "declined in the desktop's dialog"),
            ("empty answer", "--empty", "did not bind the shortcut"),
        ]
        for name, option, reason in rows:
            with self.subTest(name):
                portal = FakePortal(self.x, option)
                dove = Dove(self.x, env=WAYLAND)
                try:
                    dove.start()
                    portal.expect("bind")
                    if option == "--empty":
                        portal.expect("list")  # it asks what is bound before giving up
                    self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"),
                                               timeout=15), "no hint appeared")
                    self.assertTrue(dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
                    status, err = dove.stop()
                    self.assertEqual(status, 0, err)
                    self.assertIn(reason, err)
                    self.assertEqual(err.count(HINT_COMMAND), 1, err)
                finally:
                    dove.__exit__(None, None, None)
                    portal.stop()
                    for wid in self.x.windows(name="Tovalin Dove"):
                        self.x.run("xdotool", "windowclose", wid, check=False)

    def test_a_portal_that_cannot_list_shortcuts_is_asked_to_bind(self):
        portal = self.portal("--no-list")
        self.dove().start()
        portal.expect("list")
        portal.expect("bind")
        self.assertTrue(self.activation_converts(portal))

    def test_a_portal_gone_for_good_leaves_the_x11_key_until_one_binds_again(self):
        portal = self.portal()
        dove = self.dove().start()
        portal.expect("bind")
        self.assertTrue(self.activation_converts(portal))
        portal.stop()  # nothing on this bus starts another one
        self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=20),
                        "no hint appeared")
        self.assertIn("The desktop portal is not running", dove.output())
        self.assertTrue(dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        # A portal that comes back and binds the shortcut takes the key back.
        back = self.portal()
        back.expect("bind")
        self.assertTrue(self.activation_converts(back))
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=3))
        status, err = dove.stop()
        self.assertEqual(status, 0, err)

    def test_a_portal_that_never_answers_leaves_the_program_working(self):
        portal = self.portal("--silent")
        dove = self.dove().start()
        portal.expect("session")
        self.x.put_clipboard("A\u030A \u212B")
        r = subprocess.run([BINARY, "--convert"], env=self.x.env(ASAN_OPTIONS="detect_leaks=0"),
                           capture_output=True, timeout=30)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00C5 \u212B"))
        # Once the request times out, the user is told why the hot key does not work.
        self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=60),
                        "no message about the silent portal")
        self.assertTrue(dove.alive())
        status, err = dove.stop()
        self.assertEqual(status, 0, err)
        self.assertIn("did not answer within 30 seconds", err)
        self.assertIn(HINT_COMMAND, err)

    def hint_marker(self, dove):
        return os.path.join(dove.config_home, "tovalin-dove", "wayland-shortcut-hint-shown")

    def test_without_a_portal_the_hint_comes_once_and_x11_keys_still_work(self):
        first = self.dove().start()
        self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=15),
                        "no hint appeared")
        # Its button puts the command on the clipboard as it is (the box shows its hyphens
        # and spaces as ones that do not break lines).
        self.x.run("xdotool", "windowfocus", "--sync", self.x.windows(name="Tovalin Dove")[0],
                   check=False)
        self.x.key("alt+c")
        self.assertTrue(wait_until(lambda: self.x.clipboard() == HINT_COMMAND, timeout=10),
                        self.x.clipboard())
        self.assertTrue(first.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        _, err = first.stop()
        self.assertEqual(err.count(HINT_COMMAND), 1, err)
        self.assertTrue(os.path.exists(self.hint_marker(first)))

        second = self.dove(config_home=first.config_home).start()
        self.assertTrue(second.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.assertEqual(self.x.windows(name="Tovalin Dove"), [])
        _, err = second.stop()
        self.assertNotIn(HINT_COMMAND, err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
