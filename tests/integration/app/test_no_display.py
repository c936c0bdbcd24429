#!/usr/bin/env python3
"""Started outside a graphical session, the program says so in the user's language and ends
with its documented status 10, instead of aborting inside Qt."""
import os
import subprocess
import tempfile
import unittest

NO_DISPLAY = 10

CASES = [
    # name, environment added, what standard error says
    ("nothing set", {"LANGUAGE": "en", "LANG": "C.UTF-8"},
     "No graphical session was found: neither DISPLAY nor WAYLAND_DISPLAY is set."),
    ("a display that does not answer", {"LANGUAGE": "en", "LANG": "C.UTF-8", "DISPLAY": ":97"},
     "No graphical session was found: the display :97 cannot be opened."),
    ("in Japanese", {"LANGUAGE": "ja", "LANG": "ja_JP.UTF-8"},
     "\u30B0\u30E9\u30D5\u30A3\u30AB\u30EB\u30BB\u30C3\u30B7\u30E7\u30F3\u304C\u898B\u3064"
     "\u304B\u308A\u307E\u305B\u3093"),
    ("in Korean", {"LANGUAGE": "ko", "LANG": "ko_KR.UTF-8"},
     "\uADF8\uB798\uD53D \uC138\uC158\uC744 \uCC3E\uC744 \uC218 \uC5C6\uC2B5\uB2C8\uB2E4."),
]


class NoDisplayTest(unittest.TestCase):
    def test_no_graphical_session(self):
        for name, extra, said in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as config:
                env = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                    "DBUS_SESSION_BUS_ADDRESS")}
                env.update(extra, XDG_CONFIG_HOME=config, ASAN_OPTIONS="detect_leaks=0")
                r = subprocess.run([os.environ["TOVALIN_DOVE"]], env=env, capture_output=True,
                                   timeout=60)
                err = r.stderr.decode()
                self.assertEqual(r.returncode, NO_DISPLAY, err)
                self.assertIn(said, err)
                self.assertEqual(len(err.strip().splitlines()), 1, err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
