#!/usr/bin/env python3
"""Preferences through the real program: opened from outside, edited with the keyboard,
saved with Return; the file and the new hot key follow at once."""
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

TITLE = "Tovalin Dove - Preferences"


class SettingsWindowTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dove = Dove(self.x).__enter__()
        self.addCleanup(self.dove.__exit__, None, None, None)

    def open_preferences(self):
        r = subprocess.run([self.dove.binary, "--preferences"], env=self.x.env(), timeout=30,
                           capture_output=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        window = wait_until(lambda: self.x.windows(name=TITLE), timeout=10)
        self.assertTrue(window, "the settings window did not open")
        # The title reads once, with nothing appended.
        self.assertEqual(self.x.window_name(window[0]), TITLE)
        self.x.run("xdotool", "windowfocus", "--sync", window[0])
        return window[0]

    def test_save_applies_key_modifiers_and_warning(self):
        self.open_preferences()
        # Focus starts on command; Tab follows the reading order: command, option, control,
        # shift, the key pop-up beside them, the warnings and the other switches, Cancel, Save.
        self.x.key("Tab", "Tab", "Tab", "space")   # shift on
        self.x.key("Tab", "Home", *["Down"] * 4)   # F5
        self.x.key("Tab", "space")                 # combining warning off
        self.x.key("Return")                       # Save
        self.assertTrue(wait_until(lambda: not self.x.windows(name=TITLE), timeout=10))
        with open(self.dove.pref_file) as f:
            stored = json.load(f)
        self.assertEqual(stored, {"IsWarningCombiningCharacters": False, "IsWarningEmojiModifiers": True,
                                  "FKey": "F5", "Modifiers": "command,shift"})
        # The new combination converts at once; with the combining warning off, a leftover
        # mark is written back instead of stopping the conversion.
        self.assertTrue(self.dove.convert_with(["super+shift+F5"], "q\u0301 e\u0301", "q\u0301 \u00E9"))
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5))

    def test_tray_switches_are_reachable_with_the_keyboard(self):
        self.open_preferences()
        # From command: three modifiers, the key, the two warnings, then the tray's four.
        self.x.key(*["Tab"] * 7, "space")  # variation sequences on
        self.x.key("Tab", "space")         # Compose Every Copy on
        self.x.key("Tab", "space")         # notification: the other way from its default
        self.x.key("Tab", "space")         # start at login on
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not self.x.windows(name=TITLE), timeout=10))
        with open(self.dove.pref_file) as f:
            stored = json.load(f)
        self.assertTrue(stored["IsWritingVariationSequences"])
        self.assertTrue(stored["IsComposingEveryCopy"])
        self.assertIn("NotifyAfterConversion", stored)
        autostart = os.path.join(self.dove.config_home, "autostart")
        self.assertTrue(os.listdir(autostart), "no autostart entry was written")
        # Written as sequences at once.
        self.assertTrue(self.dove.convert_with([SUPER_F14], "逸", "逸︁"))

    def test_ctrl_w_closes_without_saving(self):
        self.open_preferences()
        self.x.key("space")  # command off
        self.x.key("ctrl+w")
        self.assertTrue(wait_until(lambda: not self.x.windows(name=TITLE), timeout=10))
        self.assertFalse(os.path.exists(self.dove.pref_file))
        self.assertTrue(self.dove.alive())

    def test_cancel_changes_nothing_and_reopen_keeps_one_window(self):
        self.open_preferences()
        self.x.key("space")  # command off
        # Preferences again while open: the same window, edits intact.
        self.open_preferences()
        self.assertEqual(len(self.x.windows(name=TITLE)), 1)
        self.x.key("Escape")
        self.assertTrue(wait_until(lambda: not self.x.windows(name=TITLE), timeout=10))
        self.assertFalse(os.path.exists(self.dove.pref_file))
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
