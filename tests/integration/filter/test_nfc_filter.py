#!/usr/bin/env python3
"""The tovalin-nfc filter through its real binary: stdin, files, forms, --check, bad input."""
import os
import subprocess
import sys
import tempfile
import unittest

FILTER = os.environ["TOVALIN_NFC"]


def run(*args, data=b""):
    return subprocess.run([FILTER, *args], input=data, capture_output=True, timeout=120)


class FilterTest(unittest.TestCase):
    def test_stdin_protected_nfc(self):
        r = run(data="e\u0301 \u212B A\u030A \uF900".encode())
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.decode(), "\u00E9 \u212B \u00C5 \uF900")

    def test_files_in_order_and_forms(self):
        with tempfile.TemporaryDirectory() as d:
            a, b = os.path.join(d, "a"), os.path.join(d, "b")
            open(a, "wb").write("\uFB01 \u00E9".encode())
            open(b, "wb").write("\u212B".encode())
            cases = {
                (): "\uFB01 \u00E9\u212B",
                ("--form", "NFD"): "\uFB01 e\u0301A\u030A",
                ("--form=NFKC",): "fi \u00E9\u00C5",
            }
            for opts, expected in cases.items():
                with self.subTest(opts=opts):
                    r = run(*opts, a, b)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual(r.stdout.decode(), expected)

    def test_check_exit_codes(self):
        cases = [
            ("e\u0301", 0, ""),
            ("q\u0301", 1, "\u2022 Combining Character detected."),
            ("\U0001F44D\U0001F3FD", 1, "\u2022 Emoji Modifier detected."),
        ]
        for text, code, line in cases:
            with self.subTest(text=text):
                r = run("--check", data=text.encode())
                self.assertEqual(r.returncode, code)
                self.assertEqual(r.stdout, b"")
                if line:
                    self.assertIn("Found in clipboard text.", r.stderr.decode())
                    self.assertIn(line, r.stderr.decode())

    def test_errors_write_nothing(self):
        r = run(data=b"good text\n" * 1000 + b"\xC3\x28")
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertIn("not valid UTF-8 at byte offset 10000", r.stderr.decode())
        r = run("/no/such/file")
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertIn("/no/such/file", r.stderr.decode())
        r = run("--form", "nfx")
        self.assertEqual(r.returncode, 2)

    def test_large_input_streams_like_one_call(self):
        # Pieces are cut inside a long text: decomposed kana and jamo across the cuts must
        # come out as if the text were normalized in one call.
        unit = "\u304B\u3099\u1100\u1161\u11A8 \u212B\u0301 e\u0301" * 1000
        data = (unit * 40).encode()
        r = run(data=data)
        self.assertEqual(r.returncode, 0, r.stderr)
        expected = ("\u304C\uAC01 \u212B\u0301 \u00E9" * 1000 * 40).encode()
        self.assertEqual(r.stdout, expected)

    def test_help_and_version(self):
        self.assertIn(b"Usage: tovalin-nfc", run("--help").stdout)
        self.assertRegex(run("--version").stdout.decode(), r"^tovalin-nfc \d+\.\d+\.\d+")


if __name__ == "__main__":
    unittest.main(verbosity=2)
