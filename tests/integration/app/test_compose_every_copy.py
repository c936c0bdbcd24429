#!/usr/bin/env python3
"""Compose Every Copy through the real program under Xvfb: other applications copy (xclip, and
tests/integration/app/clipboard_owner for offers with more than plain text), and the program,
watching the clipboard through XFixes, composes what it should and leaves the rest. Turned off
in the tray menu (trayer holds the tray), it leaves copies alone, and the preference file keeps
its other members."""
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, ClipboardOwner, Dove, XServer, wait_until  # noqa: E402

KEY = "IsComposingEveryCopy"
PREFS = {"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
         "FKey": "F14", "Modifiers": "command", "Future": {"kept": [1, "two"]}}
DECOMPOSED = "Cafe\u0301 \u304B\u3099"
COMPOSED = "Caf\u00E9 \u304C"
COMPOSED_LINE = "Composed a copied text."
# Copies with something beside the plain text, as clipboard_owner offers them: the extra
# targets and what the program may ask the owner for (never the text itself).
LEFT_ALONE = [
    ("rich text", [("text/html", "<b>" + DECOMPOSED + "</b>")], ["TARGETS"]),
    ("an image", [("image/png", "\x89PNG")], ["TARGETS"]),
    ("a password", [("x-kde-passwordManagerHint", "secret")],
     ["TARGETS", "x-kde-passwordManagerHint"]),
]


def stored(dove):
    with open(dove.pref_file, encoding="utf-8") as f:
        return json.load(f)


class ComposeEveryCopyTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.dove = Dove(self.x)
        self.dove.write_prefs(json.dumps(dict(PREFS, **{KEY: True})))
        self.dove.start()
        self.addCleanup(self.dove.__exit__, None, None, None)

    def composed_lines(self):
        return self.dove.output().count(COMPOSED_LINE)

    def copy_and_wait_composed(self, text=DECOMPOSED, expected=COMPOSED, previous_owner=None):
        before = self.composed_lines()
        self.x.put_clipboard(text)
        if previous_owner:
            # xclip takes the clipboard after it returns: a read before then would ask the
            # previous owner.
            self.assertTrue(wait_until(previous_owner.lost))
        self.assertTrue(wait_until(lambda: self.x.clipboard() == expected, timeout=15),
                        "not composed:\n" + self.dove.output())
        self.assertTrue(wait_until(lambda: self.composed_lines() == before + 1))
        return before

    def test_a_plain_copy_is_composed_once(self):
        before = self.copy_and_wait_composed()
        # The program's own write is no new copy to compose: one conversion, and the program
        # still owns what it wrote (nothing took the clipboard from it since).
        self.assertFalse(wait_until(lambda: self.composed_lines() > before + 1, timeout=1.5))
        self.assertEqual(self.x.clipboard(), COMPOSED)
        # The next copy is composed in its turn.
        self.copy_and_wait_composed("e\u0301", "\u00E9")
        self.assertEqual(self.composed_lines(), before + 2)

    def test_offers_with_more_than_plain_text_are_left_alone(self):
        for name, extra, asked in LEFT_ALONE:
            with self.subTest(name):
                also = [arg for target, data in extra
                        for arg in ("--also", target, data.encode("utf-8").hex())]
                before = self.composed_lines()
                with ClipboardOwner(self.x, "UTF8_STRING", DECOMPOSED.encode("utf-8"),
                                    *also) as owner:
                    self.assertTrue(wait_until(lambda: owner.requests() == asked),
                                    owner.requests())
                    # A plain copy made afterwards is composed: the one before has been decided.
                    self.copy_and_wait_composed(previous_owner=owner)
                    self.assertEqual(owner.requests(), asked)
                self.assertEqual(self.composed_lines(), before + 1)

    def test_a_warning_leaves_the_copy_without_an_alert(self):
        leftover = "q\u0301"
        self.x.put_clipboard(leftover)
        self.assertTrue(wait_until(lambda: "Copy left as it is" in self.dove.output()),
                        self.dove.output())
        self.assertEqual(self.x.windows(), [], "a window of the program opened")
        self.assertEqual(self.x.clipboard(), leftover)
        self.assertEqual(self.composed_lines(), 0)

    def test_the_hot_key_and_convert_work_beside_it(self):
        # The copy a warning left is the hot key's to convert: its caution alert opens.
        leftover = "q\u0301"
        self.x.put_clipboard(leftover)
        self.assertTrue(wait_until(lambda: "Copy left as it is" in self.dove.output()))

        def alert():
            self.x.key(SUPER_F14)
            return wait_until(self.x.windows, timeout=2)

        windows = wait_until(alert, timeout=20, interval=0)
        self.assertTrue(windows, "the hot key showed no alert:\n" + self.dove.output())
        self.x.run("xdotool", "windowactivate", "--sync", windows[0], check=False)
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not self.x.windows(), timeout=10))
        self.assertEqual(self.x.clipboard(), leftover)
        # --convert converts what the program composed already: nothing changes.
        self.copy_and_wait_composed()
        r = self.dove.convert()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.x.clipboard(), COMPOSED)

    def test_the_tray_switch_turns_it_off_and_keeps_the_other_members(self):
        tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right",
                                 "--widthtype", "request", "--height", "32"],
                                env=self.x.env(), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (tray.terminate(), tray.wait(10)))
        self.copy_and_wait_composed()
        icons = wait_until(self.x.windows, timeout=15)
        self.assertEqual(len(icons), 1, "expected the tray icon as the only window")
        self.x.run("xdotool", "mousemove", "--window", icons[0], "8", "8", "click", "3")
        self.assertTrue(wait_until(lambda: len(self.x.windows()) == 2), "no tray menu")
        # Convert the Clipboard Now, Undo Last Conversion (the composed copy can be undone),
        # About, Preferences..., the variation sequences, then it.
        self.x.key("Down", "Down", "Down", "Down", "Down", "Down", "Return")
        self.assertTrue(wait_until(lambda: stored(self.dove).get(KEY) is False), "not saved")
        self.assertEqual(stored(self.dove), dict(PREFS, **{KEY: False}))

        self.x.put_clipboard(DECOMPOSED)
        self.assertFalse(wait_until(lambda: self.x.clipboard() != DECOMPOSED, timeout=2))
        self.assertEqual(self.composed_lines(), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
