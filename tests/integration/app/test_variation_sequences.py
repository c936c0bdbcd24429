#!/usr/bin/env python3
"""The tray menu's "Write Compatibility Ideographs as Variation Sequences" switch through the
real program under Xvfb, with trayer holding the tray: off at first, switched with the mouse
and the keyboard, kept in the preference file across a restart, and what the hot key then
writes (xclip)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

KEY = "IsWritingVariationSequences"
TEXT = "\uFA67 e\u0301 \U0002F800"
KEPT = "\uFA67 \u00E9 \U0002F800"
SEQUENCES = "\u9038\uFE01 \u00E9 \u4E3D\uFE00"


def stored(dove):
    try:
        with open(dove.pref_file, encoding="utf-8") as f:
            return json.load(f).get(KEY)
    except (OSError, ValueError):
        return None


class VariationSequenceSwitchTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right",
                                 "--widthtype", "request", "--height", "32"],
                                env=self.x.env(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (tray.terminate(), tray.wait(10)))
        self.assertTrue(wait_until(lambda: self.x.run("xdotool", "search", "--class", "trayer",
                                                      check=False).stdout))
        self.config = tempfile.mkdtemp(prefix="dove-config-")
        self.addCleanup(shutil.rmtree, self.config, True)

    def switch_in_tray_menu(self):
        """Opens the tray menu with the right mouse button and chooses the switch."""
        icons = wait_until(self.x.windows, timeout=15)
        self.assertEqual(len(icons), 1, "expected the tray icon as the only window")
        self.x.run("xdotool", "mousemove", "--window", icons[0], "8", "8", "click", "3")
        self.assertTrue(wait_until(lambda: len(self.x.windows()) == 2), "no tray menu")
        # Convert the Clipboard Now, Undo Last Conversion (enabled: each test converts first),
        # About, Preferences..., then the switch.
        self.x.key("Down", "Down", "Down", "Down", "Down", "Return")
        self.assertTrue(wait_until(lambda: len(self.x.windows()) == 1), "the menu stayed open")

    def test_switch_is_kept_and_changes_what_the_hot_key_writes(self):
        with Dove(self.x, config_home=self.config) as dove:
            self.assertTrue(dove.convert_with([SUPER_F14], TEXT, KEPT))
            self.assertIsNone(stored(dove))  # off, and no file written for it
            self.switch_in_tray_menu()
            self.assertTrue(wait_until(lambda: stored(dove) is True), "not saved")
            self.assertTrue(dove.convert_with([SUPER_F14], TEXT, SEQUENCES))
            # Converting the result again leaves it as it is, without an alert.
            self.x.key(SUPER_F14)
            self.assertFalse(wait_until(lambda: len(self.x.windows()) > 1, timeout=1.5))
            self.assertEqual(self.x.clipboard(), SEQUENCES)

        # The preference file keeps it; the four settings are there beside it.
        with open(os.path.join(self.config, "tovalin-dove", "tovalin-dove.pref")) as f:
            saved = json.load(f)
        self.assertEqual(saved["FKey"], "F14")
        self.assertEqual(saved["Modifiers"], "command")
        with Dove(self.x, config_home=self.config) as dove:
            self.assertTrue(dove.convert_with([SUPER_F14], TEXT, SEQUENCES))
            self.switch_in_tray_menu()
            self.assertTrue(wait_until(lambda: stored(dove) is False), "not saved")
            self.assertTrue(dove.convert_with([SUPER_F14], TEXT, KEPT))


if __name__ == "__main__":
    unittest.main(verbosity=2)
