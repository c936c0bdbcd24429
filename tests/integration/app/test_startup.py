#!/usr/bin/env python3
"""Start-up through the real program: defaults, stored settings, the reset key, a broken
preference file."""
import json
import os
import subprocess
import sys
import time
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
        os.makedirs(os.path.dirname(self.dove.pref_file))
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
                probe = subprocess.Popen([os.environ["HOTKEY_PROBE"], "0:0"], env=self.x.env(),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
                try:
                    self.assertEqual(probe.stdout.readline().strip(), b"grabbed 0:0",
                                     "the A key is taken")
                finally:
                    probe.kill()
                    probe.wait()
                    probe.stdout.close()
                    probe.stdin.close()
                _, err = self.dove.stop()
                self.assertIn('names no function key (F1 to F20)', err)
                self.assertIn(self.dove.pref_file, err)

    def test_file_missing_a_key_is_reported(self):
        self.dove.write_prefs(prefs(FKey=None))
        self.dove.start()
        message = wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=15)
        self.assertTrue(message, "no message appeared")
        time.sleep(0.5)
        self.assertTrue(self.dove.alive())


if __name__ == "__main__":
    unittest.main(verbosity=2)
