#!/usr/bin/env python3
"""The display fade around a press, through the real program on Xorg with the dummy video
driver (Xvfb has no real gamma ramp): dimmed while converting, restored exactly afterwards and
before a caution alert opens, restored when the program is stopped mid-fade (however it is
stopped), and put back by the next start when the program was killed while dimmed."""
import os
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, ClipboardOwner, Dove, XServer, wait_until  # noqa: E402

PROBE = os.environ["GAMMA_PROBE"]


@unittest.skipUnless(os.geteuid() == 0 and shutil.which("Xorg"), "Xorg with the dummy driver needs root")
class DisplayFadeTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer("xorg").__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        # This server starts with the old xfree86 key codes, which have no F14; a desktop's
        # evdev keymap puts the physical F14 at keycode 192 as on Xvfb.
        self.x.run("setxkbmap", "-rules", "evdev", "-model", "pc105", "-layout", "us")
        output = next(line.split()[0] for line in self.x.run("xrandr").stdout.decode().splitlines()
                      if " connected" in line)
        self.x.run("xrandr", "--output", output, "--gamma", "0.8:0.9:1.0")
        self.saved = self.ramp()
        self.dove = Dove(self.x).__enter__()
        self.addCleanup(self.dove.__exit__, None, None, None)

    def ramp(self):
        lines = self.x.run(PROBE, "--dump").stdout.decode().splitlines()
        return {name: [int(v) for v in values] for name, *values in map(str.split, lines[1:])}

    def level(self):
        """The ramp now as a fraction of the saved one (blue channel, brightest entry)."""
        return self.ramp()["blue"][-1] / self.saved["blue"][-1]

    def test_alert_opens_once_the_display_is_back(self):
        self.alert_open()
        self.x.run("xdotool", "windowfocus", "--sync", self.x.windows()[0])
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not self.x.windows(), timeout=10), "alert stayed open")
        self.assertEqual(self.ramp(), self.saved)
        self.assertEqual(self.x.clipboard(), "q\u0301")

    def test_conversion_then_exact_restore(self):
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9", timeout=20))
        self.assertTrue(wait_until(lambda: self.ramp() == self.saved, timeout=10))
        # The fade showed, so no sign was needed.
        sign = self.x.run("xdotool", "search", "--classname", "^tovalin-indicator$", check=False)
        self.assertEqual(sign.stdout.split(), [])

    def kept_ramps(self):
        folder = os.path.join(self.x.runtime, "tovalin-dove")
        return os.listdir(folder) if os.path.isdir(folder) else []

    def alert_open(self):
        """Presses the hot key on a text that raises the caution alert: the alert opens once
        the display is back exactly as it was, and stays open while the program goes on."""
        self.x.put_clipboard("q\u0301")
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(self.x.windows, timeout=15), "no alert appeared")
        self.assertEqual(self.ramp(), self.saved)

    def test_killed_while_dimmed_next_start_restores(self):
        self.dim_while_reading()
        self.assertEqual(len(self.kept_ramps()), 1, "the ramp in place was not kept")
        self.dove.process.kill()
        self.dove.process.wait()
        self.assertAlmostEqual(self.level(), 0.85, delta=0.01)
        self.dove.start()
        self.assertTrue(wait_until(lambda: self.ramp() == self.saved, timeout=10),
                        "the next start did not put the ramp back")
        self.assertEqual(self.kept_ramps(), [])
        # Killed again and again: the dimmed ramp never becomes the baseline.
        for _ in range(2):
            self.dim_while_reading()
            self.dove.process.kill()
            self.dove.process.wait()
            self.dove.start()
        self.assertTrue(self.dove.convert_with([SUPER_F14], "e\u0301", "\u00E9", timeout=20))
        self.assertTrue(wait_until(lambda: self.ramp() == self.saved, timeout=10))
        self.assertEqual(self.kept_ramps(), [])

    def test_two_sigterms_in_a_row_restore(self):
        ways = {
            "alert open": self.alert_open,
            "clipboard owner that never answers": self.dim_while_reading,
        }
        for name, dim in ways.items():
            with self.subTest(while_=name):
                if not self.dove.alive():
                    self.dove.start()
                dim()
                self.dove.process.send_signal(signal.SIGTERM)
                self.dove.process.send_signal(signal.SIGTERM)
                self.assertTrue(wait_until(lambda: not self.dove.alive(), timeout=15))
                self.assertEqual(self.dove.process.returncode, 0)
                self.assertEqual(self.ramp(), self.saved)
                self.assertEqual(self.kept_ramps(), [])

    def dim_while_reading(self):
        owner = ClipboardOwner(self.x, "UTF8_STRING", b"e\xcc\x81", "--silent")
        self.addCleanup(owner.close)

        def pressed():
            self.x.key(SUPER_F14)
            return wait_until(lambda: owner.requests(), timeout=3)
        self.assertTrue(wait_until(pressed, timeout=30, interval=0), "no read began")
        self.assertAlmostEqual(self.level(), 0.85, delta=0.01)

    def test_quit_mid_fade_restores_and_keeps_the_clipboard(self):
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(lambda: self.level() < 0.97, timeout=10), "the fade did not start")
        quit_ = subprocess.run([os.environ["TOVALIN_DOVE"], "--quit"],
                               env=self.x.env(ASAN_OPTIONS="detect_leaks=0"),
                               capture_output=True, timeout=60)
        self.assertEqual(quit_.returncode, 0, quit_.stderr)
        self.assertTrue(wait_until(lambda: not self.dove.alive(), timeout=15))
        self.assertEqual(self.dove.process.returncode, 0)
        self.assertEqual(self.ramp(), self.saved)
        self.assertEqual(self.x.clipboard(), "e\u0301")

    def test_sigterm_mid_fade_restores(self):
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(lambda: self.level() < 0.97, timeout=10), "the fade did not start")
        code, _ = self.dove.stop(signal.SIGTERM)
        self.assertEqual(code, 0)
        self.assertEqual(self.ramp(), self.saved)

    def test_press_during_the_fades_is_remembered(self):
        # The first press converts; while the display comes back, a new text is copied and
        # the key pressed twice more: one more conversion follows the first, of the new text.
        self.x.put_clipboard("e\u0301")
        self.x.key(SUPER_F14)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00E9", timeout=20))
        self.assertLess(self.level(), 0.999, "the fade up was over before the second press")
        self.x.put_clipboard("A\u030A")
        self.x.key(SUPER_F14)
        self.x.key(SUPER_F14)
        self.assertLess(self.level(), 0.999, "the presses came after the cycle")
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00C5", timeout=20))
        self.assertTrue(wait_until(lambda: self.ramp() == self.saved, timeout=20))
        # One cycle more, not two: the display stays back once it is restored.
        self.assertFalse(wait_until(lambda: self.level() < 0.999, timeout=2))
        # --convert returns once its conversion, fades included, has ended.
        self.x.put_clipboard("o\u0308")
        r = subprocess.run([self.dove.binary, "--convert"], env=self.x.env(), timeout=60,
                           capture_output=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.x.clipboard(), "\u00F6")
        self.assertEqual(self.ramp(), self.saved)

if __name__ == "__main__":
    unittest.main(verbosity=2)
