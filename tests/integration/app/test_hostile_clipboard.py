#!/usr/bin/env python3
"""Clipboard owners that misbehave, through the real program under Xvfb: text that is not
what it claims to be, owners that answer late or never, and quitting while a read waits. The
clipboard is never taken from its owner unless the conversion has the owner's whole text,
and the program stays responsive meanwhile."""
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, ClipboardOwner, Dove, XServer, wait_until  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]


class HostileClipboardTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dove = Dove(self.x).__enter__()
        self.addCleanup(self.dove.__exit__, None, None, None)
        # The hot key is registered once a first conversion has gone through.
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))

    def owner(self, target, data, *flags):
        owner = ClipboardOwner(self.x, target, data, *flags)
        self.addCleanup(owner.close)
        return owner

    def press_until_read(self, owner):
        """Presses the hot key until the program asks the owner for its text (a press that
        falls into the fades of the previous one is dropped)."""
        def pressed():
            self.x.key(SUPER_F14)
            return wait_until(lambda: owner.requests(), timeout=3)
        self.assertTrue(wait_until(pressed, timeout=30, interval=0), "no read began")

    def raw_clipboard(self, target):
        r = self.x.run("xclip", "-selection", "clipboard", "-o", "-t", target, check=False,
                       timeout=30)
        return r.stdout if r.returncode == 0 else None

    def messages(self):
        return self.x.windows(name="^Tovalin Dove$")

    def dismiss(self, window):
        self.x.run("xdotool", "windowfocus", "--sync", window, check=False)
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: window not in self.messages(), timeout=10))

    def command(self, *args):
        return subprocess.run([BINARY, *args], env=self.x.env(ASAN_OPTIONS="detect_leaks=0"),
                              capture_output=True, timeout=60)

    def test_text_that_is_not_utf8_is_left_as_it_is(self):
        rows = [
            ("UTF8_STRING", b"caf\xe9 e\xcc\x81"),              # Latin-1 byte among UTF-8
            ("text/plain;charset=utf-8", b"a\xed\xa0\x80 e\xcc\x81"),  # a surrogate
            ("UTF8_STRING", b"e\xcc\x81 e\xcc"),                # cut in the middle of a mark
        ]
        for target, data in rows:
            with self.subTest(target=target, data=data):
                owner = self.owner(target, data)
                self.press_until_read(owner)
                message = wait_until(self.messages, timeout=15)
                self.assertTrue(message, "no message appeared")
                self.assertFalse(owner.lost(), "the clipboard was taken from its owner")
                self.assertEqual(self.raw_clipboard(target), data)
                self.dismiss(message[0])
                owner.close()
        _, err = self.dove.stop()
        self.assertIn("not valid UTF-8", err)

    def test_owner_that_never_answers(self):
        owner = self.owner("UTF8_STRING", b"e\xcc\x81", "--silent")
        self.press_until_read(owner)
        # While the read waits, the program answers: Preferences opens from outside.
        self.assertEqual(self.command("--preferences").returncode, 0)
        self.assertTrue(wait_until(lambda: self.x.windows(name="Preferences"), timeout=10))
        self.assertFalse(self.messages(), "the read ended before the settings window opened")
        message = wait_until(self.messages, timeout=20)
        self.assertTrue(message, "no message after the read timed out")
        self.assertFalse(owner.lost(), "the clipboard was taken from its owner")
        # The next press, with a well-behaved owner, converts.
        self.assertTrue(self.dove.convert_with([SUPER_F14], "a\u030A", "\u00E5"))
        _, err = self.dove.stop()
        self.assertIn("did not hand over its text", err)

    def test_one_deadline_for_the_whole_read(self):
        # Each answer comes 2.5 s late: every single request is within a 5 s wait, the read
        # as a whole is not within the program's deadline.
        owner = self.owner("UTF8_STRING", b"e\xcc\x81", "--delay", "2500")
        self.press_until_read(owner)
        self.assertTrue(wait_until(self.messages, timeout=30), "no message appeared")
        time.sleep(3)  # the owner's last answer lands meanwhile, on a window that is gone
        self.assertFalse(owner.lost(), "the clipboard was taken from its owner")
        self.assertEqual(self.raw_clipboard("UTF8_STRING"), b"e\xcc\x81")

    def test_quit_while_reading_keeps_the_owner(self):
        ways = {
            "--quit": lambda: self.assertEqual(self.command("--quit").returncode, 0),
            "SIGTERM": lambda: self.dove.process.send_signal(signal.SIGTERM),
            "no-reply D-Bus signal": lambda: self.x.run(
                "dbus-send", "--session", "--dest=org.tovalin.Dove", "/org/tovalin/Dove",
                "org.tovalin.Dove.Quit"),
        }
        for way, quit in ways.items():
            with self.subTest(way=way):
                if not self.dove.alive():
                    self.dove.start()
                    self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
                owner = self.owner("UTF8_STRING", b"e\xcc\x81", "--delay", "1500")
                self.press_until_read(owner)
                quit()
                self.assertTrue(wait_until(lambda: not self.dove.alive(), timeout=15))
                code, _ = self.dove.stop()
                self.assertEqual(code, 0)
                time.sleep(2)  # the owner's late answers land meanwhile
                self.assertFalse(owner.lost(), "the clipboard was taken from its owner")
                self.assertEqual(self.raw_clipboard("UTF8_STRING"), b"e\xcc\x81")
                owner.close()

    def test_convert_waiting_when_the_program_quits_hears_it(self):
        # The read waits for an owner that answers late; the quit ends the conversion before
        # anything is written, and the waiting --convert says so with its own status.
        owner = self.owner("UTF8_STRING", b"e\xcc\x81", "--delay", "3000")
        convert = subprocess.Popen([BINARY, "--convert"],
                                   env=self.x.env(ASAN_OPTIONS="detect_leaks=0"),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(convert.kill)
        self.assertTrue(wait_until(lambda: owner.requests(), timeout=30), "no read began")
        self.assertEqual(self.command("--quit").returncode, 0)
        _, err = convert.communicate(timeout=60)
        self.assertEqual(convert.returncode, 8, err)
        self.assertIn(b"quitting", err)
        self.assertTrue(wait_until(lambda: not self.dove.alive(), timeout=15))
        self.assertFalse(owner.lost(), "the clipboard was taken from its owner")


if __name__ == "__main__":
    unittest.main(verbosity=2)
