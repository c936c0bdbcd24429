#!/usr/bin/env python3
"""Undoing the last conversion through the real program under Xvfb, with xclip as the other
application: `tovalin-dove --undo` puts back the exact bytes that were read, refuses once
another copy has replaced what the conversion wrote, and says when there is nothing to undo."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import Dove, XServer, wait_until  # noqa: E402

# Decomposed letters, kana with a separate voiced mark and protected characters: the
# conversion changes the first two and keeps the rest.
DECOMPOSED = "Cafe\u0301 \u304B\u3099 \u212B \uF900\n"
COMPOSED = "Caf\u00E9 \u304C \u212B \uF900\n"
NEWER = "copied after the conversion"
CHANGED = "The clipboard has changed since the last conversion; nothing was undone."
NOTHING = "There is no conversion to undo"


class UndoTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer(bus_services=False).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def dove(self):
        dove = Dove(self.x).__enter__()
        self.addCleanup(dove.__exit__, None, None, None)
        return dove

    def command(self, dove, option):
        return subprocess.run([dove.binary, option], env=dove.env, capture_output=True,
                              timeout=150)

    def clipboard_bytes(self):
        return self.x.run("xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING").stdout

    def test_undo_cases(self):
        rows = [
            # name, steps before --undo, exit status of each --undo, its line, clipboard after
            ("puts back the bytes read", ["convert"], [0], "", DECOMPOSED),
            ("an undo is not undone", ["convert"], [0, 11], NOTHING, DECOMPOSED),
            ("a later copy stays", ["convert", "copy"], [9], CHANGED, NEWER),
            ("nothing converted", [], [11], NOTHING, DECOMPOSED),
            ("already NFC: nothing to undo", ["copy composed", "convert"], [11], NOTHING,
             COMPOSED),
        ]
        for name, steps, statuses, line, after in rows:
            with self.subTest(name):
                dove = self.dove()
                self.x.put_clipboard(DECOMPOSED)
                for step in steps:
                    if step == "convert":
                        r = dove.convert()
                        self.assertEqual(r.returncode, 0, r.stderr)
                    elif step == "copy":
                        self.x.put_clipboard(NEWER)
                    elif step == "copy composed":
                        self.x.put_clipboard(COMPOSED)
                for status in statuses:
                    r = self.command(dove, "--undo")
                    self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(line, r.stderr.decode())
                self.assertEqual(self.clipboard_bytes(), after.encode())
                # Still one plain UTF-8 text, served by the program after an undo.
                if statuses[0] == 0:
                    self.assertIn("UTF8_STRING", self.x.clipboard_targets())
                dove.stop()

    def test_a_conversion_after_an_undo_converts_again(self):
        dove = self.dove()
        self.x.put_clipboard(DECOMPOSED)
        self.assertEqual(dove.convert().returncode, 0)
        self.assertEqual(self.command(dove, "--undo").returncode, 0)
        self.assertEqual(self.clipboard_bytes(), DECOMPOSED.encode())
        self.assertEqual(dove.convert().returncode, 0)
        self.assertEqual(self.clipboard_bytes(), COMPOSED.encode())
        self.assertEqual(self.command(dove, "--undo").returncode, 0)
        self.assertEqual(self.clipboard_bytes(), DECOMPOSED.encode())

    def test_the_changed_clipboard_is_said_in_the_running_copy_too(self):
        dove = self.dove()
        self.x.put_clipboard(DECOMPOSED)
        self.assertEqual(dove.convert().returncode, 0)
        self.x.put_clipboard(NEWER)
        self.assertEqual(self.command(dove, "--undo").returncode, 9)
        # The error alert of the running copy says it where no terminal shows the line.
        self.assertTrue(wait_until(lambda: self.x.windows(), timeout=15), "no alert")

    def test_without_a_running_copy(self):
        dove = Dove(self.x)
        self.addCleanup(dove.__exit__, None, None, None)
        r = self.command(dove, "--undo")
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn(b"is not running", r.stderr)
        # It does not start one: a new copy would remember nothing.
        self.assertFalse(self.x.bus.name_has_owner("org.tovalin.Dove"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
