#!/usr/bin/env python3
"""The Wayland clipboard under hostile conditions, on a real sway (headless) with the real
program: clipboard owners of the test's own (wayland_clipboard_owner) that offer bytes that
are not UTF-8, stall, die or withdraw their offer mid-transfer, or never end; a copy made
while a slow owner is read; the program or the compositor going away during a read; and
`--convert` requests around the caution alert. Whatever happens, the clipboard is never
replaced by a text that is not what the user copied last, and the command's status says
what happened."""
import os
import select
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # test_sway, wayland_session and harness
from harness import wait_until  # noqa: E402
from test_sway import BINDSYM, DECOMPOSED, SwaySession  # noqa: E402
from wayland_session import run  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]
OWNER = os.environ["CLIPBOARD_OWNER"]
# Long enough that half of it is a text of its own, converted differently.
LONG = DECOMPOSED * 2000
# The bound on what a read takes in, lowered from 256 MiB: a loaded machine may not read that
# much before the read's deadline, which would end the read first.
LIMIT_MIB = 2


class Owner:
    """wayland_clipboard_owner offering `data` and serving a paste as `mode` says."""

    def __init__(self, test, env, mode, data):
        fd, path = tempfile.mkstemp(prefix="owned-")
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        self.process = subprocess.Popen([OWNER, mode, path], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        test.addCleanup(self.stop)
        if self.line(timeout=20) != "owner":
            raise RuntimeError("the test's owner did not take the clipboard")

    def line(self, timeout):
        """The next line it printed; None when none came within `timeout` seconds."""
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        return self.process.stdout.readline().decode().strip() if ready else None

    def go_on(self):
        """Lets a stalled paste finish."""
        try:
            self.process.stdin.write(b"\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)
        self.process.stdin.close()
        self.process.stdout.close()


class HostileClipboardTest(unittest.TestCase):
    def setUp(self):
        self.session = SwaySession(self)
        self.dove = self.session.dove(env=dict(self.session.env,
                                               TOVALIN_MAX_CLIPBOARD_MIB=str(LIMIT_MIB)))
        self.assertTrue(wait_until(lambda: BINDSYM in self.dove.output(), timeout=60),
                        self.dove.output())
        self.assertTrue(wait_until(self.session.program_windows, timeout=20), "no hint")
        self.assertTrue(self.session.answer_program_windows())

    def owner(self, mode, data):
        return Owner(self, self.session.env, mode, data)

    def convert_in_background(self):
        return subprocess.Popen([BINARY, "--convert"], env=self.dove.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    @staticmethod
    def finished(process, timeout=150):
        _, err = process.communicate(timeout=timeout)
        return process.returncode, err.decode()

    def assert_one_line(self, stderr, fragment):
        self.assertIn(fragment, stderr)
        self.assertEqual(stderr.count("\n"), 1, stderr)

    def test_offers_that_are_no_whole_text_leave_the_clipboard(self):
        rows = [
            # name, owner's mode, its bytes, status, line, clipboard after (None: the
            # owner's offer is still the clipboard's content)
            ("not UTF-8 under the UTF-8 types (and STRING)", "serve",
             "caf\u00E9 e\u0301".encode("latin-1", errors="ignore") + b"\xcc", 4,
             "is not valid UTF-8", None),
            ("the owner dies mid-transfer", "die", LONG.encode(), 4, "went away", ""),
            ("the owner withdraws its offer mid-transfer", "withdraw", LONG.encode(), 4,
             "went away", ""),
            ("a text without end", "endless", b"", 4, f"larger than {LIMIT_MIB} MiB", None),
        ]
        for name, mode, data, status, line, after in rows:
            with self.subTest(name):
                owner = self.owner(mode, data)
                code, err = self.finished(self.convert_in_background())
                self.assertEqual(code, status, err)
                self.assert_one_line(err, line)
                # The program's error alert said it too; answered, it goes.
                self.assertTrue(wait_until(self.session.program_windows, timeout=20),
                                "no error alert")
                self.assertTrue(self.session.answer_program_windows())
                if after is None:
                    self.assertIsNone(owner.line(timeout=1), "the offer was replaced")
                    self.assertIsNone(owner.process.poll())
                else:
                    self.assertEqual(self.session.clipboard.get(), after)
                owner.stop()

    def test_a_copy_made_during_a_slow_read_stays(self):
        owner = self.owner("stall", LONG.encode())
        converting = self.convert_in_background()
        self.assertEqual(owner.line(timeout=30), "stalled")
        self.session.clipboard.put("newer \u212B")
        code, err = self.finished(converting)
        self.assertEqual(code, 9, err)
        self.assert_one_line(err, "put something new on the clipboard")
        owner.go_on()
        # The program's error alert said it too; answered, it goes.
        self.assertTrue(wait_until(self.session.program_windows, timeout=20), "no error alert")
        self.assertTrue(self.session.answer_program_windows())
        self.assertEqual(self.session.clipboard.get(), "newer \u212B")

    def test_a_read_cut_short_by_quitting(self):
        # --quit while the conversion waits for a stalled owner: its own status.
        owner = self.owner("stall", LONG.encode())
        converting = self.convert_in_background()
        self.assertEqual(owner.line(timeout=30), "stalled")
        quit_ = run([BINARY, "--quit"], self.dove.env)
        self.assertEqual(quit_.returncode, 0, quit_.stderr)
        code, err = self.finished(converting)
        self.assertEqual(code, 8, err)
        self.assert_one_line(err, "quitting")
        self.assertTrue(wait_until(lambda: not self.dove.alive(), timeout=20))

    def test_the_compositor_killed_during_a_read(self):
        # (Last of the tests: what the killed sway leaves may slow the next one's start.)
        # A failed read, not "no text".
        owner = self.owner("stall", LONG.encode())
        converting = self.convert_in_background()
        self.assertEqual(owner.line(timeout=30), "stalled")
        self.session.sway.process.process.kill()
        code, err = self.finished(converting)
        # The program runs on XWayland, which goes with sway: it may end before it answers.
        self.assertIn(code, (4, 1), err)
        self.assert_one_line(err, "could not be read" if code == 4 else "ended before it answered")

    def test_convert_requests_around_the_caution_alert(self):
        # A request that comes while the text is read is answered as the alert opens.
        owner = self.owner("stall", "q\u0301".encode())
        first = self.convert_in_background()
        self.assertEqual(owner.line(timeout=30), "stalled")
        second = self.convert_in_background()
        owner.go_on()
        for process in (first, second):
            code, err = self.finished(process)
            self.assertEqual(code, 3, err)
            self.assert_one_line(err, "left as it was")
        self.assertTrue(wait_until(self.session.program_windows, timeout=20), "no alert")
        # A storm of requests while the alert is open: each answered at once, with its line.
        storm = [self.convert_in_background() for _ in range(20)]
        for process in storm:
            code, err = self.finished(process)
            self.assertEqual(code, 3, err)
            self.assert_one_line(err, "alert is open")
        # The owner still holds the clipboard: nothing replaced its offer.
        self.assertEqual(owner.line(timeout=10), "sent")
        self.assertIsNone(owner.line(timeout=1))


if __name__ == "__main__":
    unittest.main(verbosity=2)
