#!/usr/bin/env python3
"""The hot key and the clipboard conversion through the real program under Xvfb."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402


class TakenCombinationTest(unittest.TestCase):
    def test_combination_held_by_another_program_is_reported(self):
        with XServer() as x:
            holder = subprocess.Popen([os.environ["HOTKEY_PROBE"], "107:256"], env=x.env(),
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            self.addCleanup(holder.kill)
            self.assertEqual(holder.stdout.readline().strip(), b"grabbed 107:256")
            with Dove(x) as dove:
                self.assertTrue(wait_until(lambda: x.windows(name="Tovalin Dove"), timeout=15),
                                "no message appeared")
                self.assertTrue(dove.alive())
                code, err = dove.stop()
            self.assertEqual(code, 0)
            self.assertIn("cannot use the hot key Super+F14", err)


class ConversionTest(unittest.TestCase):
    def setUp(self):
        # A bus that starts nothing: no notification daemon, so the sign is the feedback.
        self.x = XServer(bus_services=False).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dove = Dove(self.x).__enter__()
        self.addCleanup(self.dove.__exit__, None, None, None)

    def test_hot_key_converts_to_protected_nfc(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301 \u212B A\u030A \uF900",
                                               "\u00E9 \u212B \u00C5 \uF900"))
        # One plain text, offered the way every application pastes it.
        targets = self.x.clipboard_targets()
        self.assertIn("UTF8_STRING", targets)
        self.assertIn("text/plain", targets)
        self.assertFalse(any(t.startswith("text/html") for t in targets))
        self.assertEqual(self.x.clipboard("text/plain"), "\u00E9 \u212B \u00C5 \uF900")
        # STRING is Latin-1: what it cannot hold becomes "?".
        latin1 = self.x.run("xclip", "-selection", "clipboard", "-o", "-t", "STRING").stdout
        self.assertEqual(latin1, "\u00E9 ? \u00C5 ?".encode("latin-1"))
        self.assertEqual(self.x.windows(), [])
        # Xvfb's gamma ramp is all zeros, so no fade can show, and no notification daemon
        # runs: the sign's window is made once the bus has said so.
        self.assertTrue(wait_until(lambda: self.x.run(
            "xdotool", "search", "--classname", "^tovalin-indicator$", check=False).stdout.split(),
            timeout=10), "no sign of the conversion")

    def test_the_sign_says_what_happened(self):
        # A ramp of zeros (some Xvfb builds start with one): no fade can show, so the sign
        # is what tells the user.
        output = next(line.split()[0] for line in self.x.run("xrandr").stdout.decode().splitlines()
                      if " connected" in line)
        self.x.run("xrandr", "--output", output, "--brightness", "0")
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        cases = [
            ("converted", "a\u030A", "Converted to NFC"),
            ("already NFC", "\u00E5 \u212B", "Already NFC: nothing changed"),
            ("no text", "", "Nothing to convert: the clipboard holds no text"),
        ]

        def signs():
            found = self.x.run("xdotool", "search", "--onlyvisible", "--classname",
                               "^tovalin-indicator$", check=False).stdout.split()
            return [self.x.window_name(w) for w in found]

        for name, copied, said in cases:
            with self.subTest(name):
                # The sign of the conversion before goes away first.
                self.assertTrue(wait_until(lambda: not signs(), timeout=10))
                self.x.put_clipboard(copied)
                self.x.key(SUPER_F14)
                self.assertTrue(wait_until(lambda: said in signs(), timeout=10), signs())

    def test_latin1_only_text_is_read_too(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "-t", "STRING"],
                       input="caf\u00E9 na\u00EFve".encode("latin-1"), env=self.x.env(),
                       check=True, timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "caf\u00E9 na\u00EFve", timeout=10))

    def test_leftover_mark_shows_alert_and_keeps_clipboard(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.x.put_clipboard("q\u0301")
        self.x.key(SUPER_F14)
        alert = wait_until(self.x.windows, timeout=10)
        self.assertTrue(alert, "no alert appeared")
        self.assertEqual(self.x.clipboard(), "q\u0301")
        # Further presses while the alert is open are ignored, and Return dismisses it.
        self.x.key(SUPER_F14, SUPER_F14)
        self.x.run("xdotool", "windowfocus", "--sync", alert[0])
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not self.x.windows(), timeout=10), "alert stayed open")
        self.assertTrue(self.dove.alive())
        self.assertEqual(self.x.clipboard(), "q\u0301")

    def test_holding_the_key_converts_once(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.x.put_clipboard("a\u030A")
        self.x.run("xdotool", "keydown", "super+XF86Launch5")
        try:
            self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00E5", timeout=15))
            # The key stays down and repeats; a text copied meanwhile is not converted.
            self.x.put_clipboard("o\u0308")
            self.assertFalse(wait_until(lambda: self.x.clipboard() != "o\u0308", timeout=6))
        finally:
            self.x.run("xdotool", "keyup", "super+XF86Launch5")
        # Released and pressed again, it converts.
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00F6", timeout=15))

    def test_num_lock_on_still_fires(self):
        self.x.key("Num_Lock")
        self.assertTrue(self.dove.convert_with([SUPER_F14], "a\u0323\u0302", "\u1EAD"))

    def test_other_keys_do_nothing(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.x.put_clipboard("e\u0301")
        self.x.key("super+F5", "XF86Launch5", "shift+XF86Launch5")
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5))


if __name__ == "__main__":
    unittest.main(verbosity=2)
