#!/usr/bin/env python3
"""Start-up through the real program: defaults, stored settings, the reset key, a broken
preference file."""
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402


def prefs(**values):
    settings = {"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
                "FKey": "F14", "Modifiers": "command"}
    settings.update(values)
    return json.dumps({k: v for k, v in settings.items() if v is not None}, indent=2)


class StartupTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dove = Dove(self.x)
        self.addCleanup(self.dove.__exit__, None, None, None)

    def test_first_start_uses_defaults_and_writes_no_file(self):
        self.dove.start()
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.assertTrue(os.path.isdir(os.path.dirname(self.dove.pref_file)))
        self.assertFalse(os.path.exists(self.dove.pref_file))

    def test_stored_key_and_modifiers(self):
        self.dove.write_prefs(prefs(FKey="F5", Modifiers="shift"))
        self.dove.start()
        self.assertTrue(self.dove.convert_with(["shift+F5"], "e\u0301", "\u00E9"))
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5))

    def test_warnings_stored_off_write_back_without_alert(self):
        self.dove.write_prefs(prefs(IsWarningCombiningCharacters=False, IsWarningEmojiModifiers=False))
        self.dove.start()
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301 q\u0301 \U0001F44D\U0001F3FD",
                                               "\u00E9 q\u0301 \U0001F44D\U0001F3FD"))
        self.assertEqual(self.x.windows(), [])

    def test_super_held_at_start_resets(self):
        self.dove.write_prefs(prefs(FKey="F5", Modifiers="shift"))
        # The X server releases keys held through XTEST when their client leaves, so the
        # holding xdotool stays alive while the program starts.
        holder = subprocess.Popen(["xdotool", "keydown", "super", "sleep", "30", "keyup", "super"],
                                  env=self.x.env())
        self.addCleanup(holder.kill)
        self.dove.start(wait=False)
        deleted = wait_until(lambda: not os.path.exists(self.dove.pref_file), timeout=15)
        holder.kill()
        holder.wait()
        self.assertTrue(deleted, "the preference file was not deleted")
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        self.assertFalse(os.path.exists(self.dove.pref_file))

    def test_pref_file_that_is_a_named_pipe_is_reported_and_defaults_apply(self):
        os.makedirs(os.path.dirname(self.dove.pref_file), exist_ok=True)
        os.mkfifo(self.dove.pref_file)
        self.dove.start()
        self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=15),
                        "no message appeared")
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
        _, err = self.dove.stop()
        self.assertIn("not a regular file", err)

    def test_fkey_that_names_no_function_key_is_reported_and_grabs_nothing(self):
        # Each of these used to become key code 0: with no modifier, the bare A key was taken
        # from every program.
        for fkey in ("F0", "F99", "", 14, "F14\u0000"):
            with self.subTest(fkey=fkey):
                self.dove.write_prefs(prefs(FKey=fkey, Modifiers=""))
                self.dove.start()
                self.assertTrue(wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=15),
                                "no message appeared")
                self.x.put_clipboard("e\u0301")
                self.x.key("a")
                self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5),
                                 "the A key converts")
                _, err = self.dove.stop()
                self.assertIn('"FKey"', err)
                self.assertIn(self.dove.pref_file, err)

    def test_missing_setting_leads_to_preferences_that_keep_the_stored_ones(self):
        # No "FKey", and a choice of modifiers and warnings that differs from the defaults.
        self.dove.write_prefs(prefs(FKey=None, Modifiers="command,shift",
                                    IsWarningCombiningCharacters=False))
        self.dove.start()
        message = wait_until(lambda: self.x.windows(name="^Tovalin Dove$"), timeout=15)
        self.assertTrue(message, "no message appeared")
        # No hot key until the settings are saved.
        self.x.put_clipboard("e\u0301")
        self.x.key("super+shift+XF86Launch5")
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5))
        # The message names the file, the setting and both ways out (on standard error too).
        code, err = self.dove.stop()
        self.assertIn(self.dove.pref_file, err)
        self.assertIn('"FKey"', err)
        self.assertIn("Open Preferences", err)
        self.assertIn("Super key", err)

        # Its default button opens Preferences, with the stored modifiers and warnings and
        # the default key; Save (Return) stores them and registers the hot key.
        self.dove.start()
        message = wait_until(lambda: self.x.windows(name="^Tovalin Dove$"), timeout=15)
        self.x.run("xdotool", "windowfocus", "--sync", message[0])
        self.x.key("Return")
        window = wait_until(lambda: self.x.windows(name="Tovalin Dove - Preferences"), timeout=15)
        self.assertTrue(window, "Preferences did not open")
        self.x.run("xdotool", "windowfocus", "--sync", window[0])
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not self.x.windows(name="Tovalin Dove - Preferences"),
                                   timeout=10))
        with open(self.dove.pref_file) as f:
            self.assertEqual(json.load(f), {"IsWarningCombiningCharacters": False,
                                            "IsWarningEmojiModifiers": True,
                                            "FKey": "F14", "Modifiers": "command,shift"})
        self.assertTrue(self.dove.convert_with(["super+shift+XF86Launch5"], "q\u0301 e\u0301",
                                               "q\u0301 \u00E9"))

    def test_without_a_tray_says_once_how_to_reach_preferences(self):
        # No grace period for a panel that starts with the session: the program decides
        # before it opens, so once it has opened the hint has come or never will.
        dove = Dove(self.x, env={"TOVALIN_TRAY_GRACE_MS": "0"}, no_tray_hint=True)
        self.addCleanup(dove.__exit__, None, None, None)
        dove.start()
        self.assertTrue(wait_until(lambda: self.x.windows(name="^Tovalin Dove$"), timeout=15),
                        "no hint appeared")
        code, err = dove.stop()
        self.assertIn("tovalin-dove --preferences", err)
        dove.start()
        self.assertEqual(self.x.windows(name="^Tovalin Dove$"), [])
        code, err = dove.stop()
        self.assertNotIn("tovalin-dove --preferences", err)

    def test_setting_of_the_wrong_kind_counts_as_missing(self):
        # A list of modifiers that is no text would otherwise become a bare F5 for everyone.
        self.dove.write_prefs(prefs(FKey="F5", Modifiers=["shift"]))
        self.dove.start()
        self.assertTrue(wait_until(lambda: self.x.windows(name="^Tovalin Dove$"), timeout=15))
        self.x.put_clipboard("e\u0301")
        self.x.key("F5")
        self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5))
        code, err = self.dove.stop()
        self.assertIn('"Modifiers"', err)

    def test_unknown_modifier_names_are_reported_with_every_unusable_setting(self):
        # Each of these used to count as no modifier: a bare F5 taken from every program.
        for fkey, modifiers, named in (("F5", "super", ['"Modifiers"']),
                                       ("F5", "Command", ['"Modifiers"']),
                                       ("F5", "command+shift", ['"Modifiers"']),
                                       ("F5", "command, shift", ['"Modifiers"']),
                                       ("F21", "super", ['"FKey"', '"Modifiers"'])):
            with self.subTest(fkey=fkey, modifiers=modifiers):
                self.dove.write_prefs(prefs(FKey=fkey, Modifiers=modifiers))
                self.dove.start()
                self.assertTrue(wait_until(lambda: self.x.windows(name="^Tovalin Dove$"),
                                           timeout=15), "no message appeared")
                self.x.put_clipboard("e\u0301")
                self.x.key("F5")
                self.assertFalse(wait_until(lambda: self.x.clipboard() != "e\u0301", timeout=1.5),
                                 "a bare F5 converts")
                _, err = self.dove.stop()
                self.assertIn(self.dove.pref_file, err)
                for setting in named:
                    self.assertIn(setting, err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
