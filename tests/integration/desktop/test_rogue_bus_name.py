#!/usr/bin/env python3
"""Something else holds the program's bus name on a private session bus and answers wrongly:
with no values, with values of other types, or with an error whose text is a traceback. The
commands and a new start then fail with one clear line and a non-zero status, never 0, and
never print the other program's text whole. A copy from before `--convert` passed its
language is asked the old way."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import Dove, XServer, wait_until  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]
HELD = "holds the name org.tovalin.Dove"


class RogueBusNameTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def command(self, *args):
        return subprocess.run([BINARY, *args], env=self.x.env(ASAN_OPTIONS="detect_leaks=0"),
                              capture_output=True, timeout=60)

    def rogue(self, mode):
        rogue = subprocess.Popen([os.environ["ROGUE_BUS_OWNER"], mode], env=self.x.env(),
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(rogue.wait, 10)
        self.addCleanup(rogue.stdout.close)
        self.addCleanup(rogue.kill)
        self.assertEqual(rogue.stdout.readline().strip(), b"holding")
        return rogue

    def new_start(self):
        """A start while the rogue holds the name: the exit status and what it printed, once
        its message has been answered."""
        dove = Dove(self.x)
        self.addCleanup(dove.__exit__, None, None, None)
        dove.start(wait=False)
        message = wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=90)
        self.assertTrue(message, "no message appeared:\n" + dove.output())
        self.x.run("xdotool", "windowfocus", "--sync", message[0], check=False)
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not dove.alive(), timeout=10))
        return dove.stop()

    def test_wrong_answers_are_errors(self):
        rows = [
            # name, the rogue's mode, what the line names
            ("no values", "empty", "(nothing)"),
            ("values of other types", "wrong-types", "su"),
            ("an error with a traceback", "error", "org.example.Rogue.Failed: Traceback"),
        ]
        for name, mode, named in rows:
            with self.subTest(name):
                rogue = self.rogue(mode)
                for args in (["--convert"], ["--undo"], ["--preferences"], ["--quit"]):
                    r = self.command(*args)
                    err = r.stderr.decode()
                    self.assertEqual(r.returncode, 1, (args, err))
                    self.assertIn(HELD, err)
                    self.assertIn(named, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertNotIn("a secret", err)
                code, err = self.new_start()
                self.assertEqual(code, 1, err)
                self.assertIn(HELD, err)
                self.assertNotIn("a secret", err)
                rogue.stdin.close()
                rogue.wait(10)

    def test_convert_asks_a_copy_from_before_languages_the_old_way(self):
        self.rogue("older")
        r = self.command("--convert")
        self.assertEqual((r.returncode, r.stderr.decode()),
                         (6, "tovalin-dove: an older copy's line\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
