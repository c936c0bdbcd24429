#!/usr/bin/env python3
"""Compose Every Copy on a real sway (headless): the program watches the compositor's
clipboard through data control; wl-copy's copies are composed as they are made, and offers
with more than plain text (wayland_clipboard_owner with rich text or a password manager's
secret mark beside the text) are left with their owner, whose text is never even asked for."""
import json
import os
import select
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # test_sway, wayland_session and harness
from harness import Dove, wait_until  # noqa: E402
from test_sway import BINDSYM, SwaySession  # noqa: E402

OWNER = os.environ["CLIPBOARD_OWNER"]
DECOMPOSED = "Cafe\u0301 \u304B\u3099"
COMPOSED = "Caf\u00E9 \u304C"
COMPOSED_LINE = "Composed a copied text."
# Offers with something beside the plain text: the extra types, and what the program may ask
# the owner for (never the text).
LEFT_ALONE = [
    ("rich text", ["+text/html=<b>" + DECOMPOSED + "</b>"], []),
    ("a password", ["+x-kde-passwordManagerHint=secret"], ["send x-kde-passwordManagerHint"]),
]


def copy(env, text):
    """wl-copy's copy; it stays in the background to serve the text (the program's own copy
    of the composed text replaces it)."""
    subprocess.run(["wl-copy", "--", text], env=env, check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Owner:
    """wayland_clipboard_owner serving DECOMPOSED under the text types and `extras` beside."""

    def __init__(self, test, env, extras):
        fd, path = tempfile.mkstemp(prefix="owned-")
        with os.fdopen(fd, "wb") as f:
            f.write(DECOMPOSED.encode())
        self.process = subprocess.Popen([OWNER, "serve", path, *extras], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.lines = []
        test.addCleanup(self.stop)
        if not wait_until(lambda: "owner" in self.read(), timeout=20):
            raise RuntimeError("the test's owner did not take the clipboard")

    def read(self):
        """Every line printed so far."""
        while select.select([self.process.stdout], [], [], 0)[0]:
            line = self.process.stdout.readline()
            if not line:
                break
            self.lines.append(line.decode().strip())
        return self.lines

    def asked(self):
        return [line for line in self.read() if line.startswith("send ")]

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)
        self.process.stdin.close()
        self.process.stdout.close()


class SwayComposeTest(unittest.TestCase):
    def setUp(self):
        self.session = SwaySession(self)
        self.dove = Dove(self.session.env)
        self.dove.write_prefs(json.dumps({
            "IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
            "FKey": "F14", "Modifiers": "command", "IsComposingEveryCopy": True}))
        self.dove.start()
        self.addCleanup(self.dove.stop)
        self.assertTrue(wait_until(lambda: BINDSYM in self.dove.output(), timeout=60),
                        self.dove.output())
        self.assertTrue(wait_until(self.session.program_windows, timeout=20), "no hint")
        self.assertTrue(self.session.answer_program_windows())

    def composed_lines(self):
        return self.dove.output().count(COMPOSED_LINE)

    def copy_and_wait_composed(self, text=DECOMPOSED, expected=COMPOSED):
        before = self.composed_lines()
        copy(self.session.env, text)
        self.assertTrue(wait_until(lambda: self.session.clipboard.get() == expected,
                                   timeout=20), self.dove.output())
        self.assertTrue(wait_until(lambda: self.composed_lines() == before + 1))
        return before

    def test_copies_are_composed_once_and_others_left_alone(self):
        before = self.copy_and_wait_composed()
        # What the program wrote is no new copy: no second conversion.
        self.assertFalse(wait_until(lambda: self.composed_lines() > before + 1, timeout=1.5))
        self.assertEqual(self.session.clipboard.get(), COMPOSED)

        for name, extras, asked in LEFT_ALONE:
            with self.subTest(name):
                owner = Owner(self, self.session.env, extras)
                if asked:
                    self.assertTrue(wait_until(lambda: owner.asked() == asked), owner.lines)
                # A plain copy made afterwards is composed: the one before has been decided.
                self.copy_and_wait_composed()
                self.assertEqual(owner.asked(), asked)
                owner.stop()

    def test_a_warning_leaves_the_copy_without_an_alert(self):
        leftover = "q\u0301"
        copy(self.session.env, leftover)
        self.assertTrue(wait_until(lambda: "Copy left as it is" in self.dove.output()),
                        self.dove.output())
        self.assertEqual(self.session.program_windows(), [])
        self.assertEqual(self.session.clipboard.get(), leftover)
        self.assertEqual(self.composed_lines(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
