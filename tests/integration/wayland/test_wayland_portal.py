#!/usr/bin/env python3
"""The program in a Wayland session (WAYLAND_DISPLAY set; it still draws and reads the
clipboard through the xcb platform on Xvfb): its hot key goes through a fake desktop portal
on the test's session bus, and without a portal it tells the user once how to bind
`tovalin-dove --convert`."""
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
HINT_COMMAND = "tovalin-dove --convert"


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
        self.x = XServer().__enter__()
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
        self.x.put_clipboard("e\u0301")
        portal.send("activate")
        return wait_until(lambda: self.x.clipboard() == "\u00E9")

    def test_the_shortcut_is_bound_with_the_chosen_combination_and_converts(self):
        rows = [
            ("defaults", None, "LOGO+F14"),
            ("every modifier", prefs(FKey="F5", Modifiers="command,shift,option,control"),
             "CTRL+ALT+SHIFT+LOGO+F5"),
        ]
        for name, pref_text, trigger in rows:
            with self.subTest(name):
                portal = FakePortal(self.x)
                dove = Dove(self.x, env=WAYLAND)
                try:
                    if pref_text:
                        dove.write_prefs(pref_text)
                    dove.start()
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
        self.assertNotEqual(second["session"], first["session"])
        self.assertTrue(self.activation_converts(portal))

        portal.stop()
        restarted = self.portal()
        self.assertEqual(restarted.expect("bind")["trigger"], "LOGO+F14")
        self.assertTrue(self.activation_converts(restarted))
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
