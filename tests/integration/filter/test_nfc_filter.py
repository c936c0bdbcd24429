#!/usr/bin/env python3
"""The tovalin-nfc filter through its real binary: stdin, files, forms, --check, bad input."""
import os
import resource
import shutil
import signal
import subprocess
import tempfile
import unicodedata
import unittest

FILTER = os.environ["TOVALIN_NFC"]


def write_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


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
            write_file(a, "\uFB01 \u00E9".encode())
            write_file(b, "\u212B".encode())
            cases = {
                (): "\uFB01 \u00E9\u212B",
                ("--form", "NFD"): "\uFB01 e\u0301A\u030A",
                ("--form=NFKC",): "fi \u00E9\u00C5",
                ("--form", "nfd"): "\uFB01 e\u0301A\u030A",  # form names in any letter case
                ("--form=Nfkc",): "fi \u00E9\u00C5",
            }
            for opts, expected in cases.items():
                with self.subTest(opts=opts):
                    r = run(*opts, a, b)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertEqual(r.stdout.decode(), expected)

    def test_check_reports_like_a_linter(self):
        acute = "combining mark U+0301 COMBINING ACUTE ACCENT remains"
        cases = [
            ((), "caf\u00e9 \u212B\n", []),
            # What the conversion would change: each stretch, where it starts.
            ((), "e\u0301 caf\u00e9\n", ["-:1:1: not in NFC: U+0065 U+0301 \u2192 U+00E9"]),
            ((), "Cafe\u0301\nre\u0301sume\u0301\n",
             ["-:1:4: not in NFC: U+0065 U+0301 \u2192 U+00E9",
              "-:2:2: not in NFC: U+0065 U+0301 \u2192 U+00E9",
              "-:2:7: not in NFC: U+0065 U+0301 \u2192 U+00E9"]),
            (("--form", "NFKC"), "\uFB01", ["-:1:1: not in NFKC: U+FB01 \u2192 U+0066 U+0069"]),
            # A change first, then the mark that remains after it.
            ((), "ab\u0301\u0323",
             ["-:1:2: not in NFC: U+0062 U+0301 U+0323 \u2192 U+1E05 U+0301",
              "-:1:3: " + acute]),
            ((), "q\u0301 ok\n", ["-:1:2: " + acute]),
            ((), "line one\n\U0001F44D\U0001F3FD x\n",
             ["-:2:2: skin-tone modifier U+1F3FD EMOJI MODIFIER FITZPATRICK TYPE-4 remains"]),
            ((), "\u65e5\u672c\u8a9e q\u0301", ["-:1:6: " + acute]),  # columns count characters
            # "b" and U+0323 compose; the marks that remain are found where they were.
            ((), "ab\u0301\u0323\u0489",
             ["-:1:2: not in NFC: U+0062 U+0301 U+0323 \u2192 U+1E05 U+0301",
              "-:1:3: " + acute,
              "-:1:5: combining mark U+0489 COMBINING CYRILLIC MILLIONS SIGN remains"]),
            ((), "a\u0344",
             ["-:1:2: combining mark U+0344 COMBINING GREEK DIALYTIKA TONOS remains"]),
            # A mark that a decomposition made: the letter it came from.
            (("--form", "nfd"), "x\n\u00e9",
             ["-:2:1: not in NFD: U+00E9 \u2192 U+0065 U+0301", "-:2:1: " + acute]),
            ((), "x\n" * 3000000 + "q\u0301", ["-:3000001:2: " + acute]),  # past the first 4 MiB
            # The variation selectors that --cjk-svs writes are no findings; others are.
            (("--cjk-svs",), "\uFA67 q\u0301 \u845b\U000E0100",
             ["-:1:4: " + acute, "-:1:7: combining mark U+E0100 VARIATION SELECTOR-17 remains"]),
            (("--cjk-svs",), "\u8C48\uFE00 \u8C48\uFE01",
             ["-:1:5: combining mark U+FE01 VARIATION SELECTOR-2 remains"]),
            ((), "\u8C48\uFE00", ["-:1:2: combining mark U+FE00 VARIATION SELECTOR-1 remains"]),
            # Marks of the Unicode version the normalization knows.
            ((), "\u0C95\u0CF3",
             ["-:1:2: combining mark U+0CF3 KANNADA SIGN COMBINING ANUSVARA ABOVE RIGHT remains"]),
        ]
        for args, text, lines in cases:
            with self.subTest(args=args, text=text[:20]):
                r = run("--check", *args, data=text.encode())
                self.assertEqual(r.returncode, 1 if lines else 0, r.stderr)
                self.assertEqual(r.stdout.decode().splitlines(), lines)
                self.assertEqual(r.stderr, b"")

    def test_check_names_each_file_and_limits_its_lines(self):
        acute = "combining mark U+0301 COMBINING ACUTE ACCENT remains"
        with tempfile.TemporaryDirectory() as d:
            many, clean = os.path.join(d, "many.txt"), os.path.join(d, "clean.txt")
            write_file(many, "q\u0301\n".encode() * 25)
            write_file(clean, b"nothing here\n")
            cases = [
                ((), 20, "%s: 5 more findings not shown" % many),
                (("--max-findings", "3"), 3, "%s: 22 more findings not shown" % many),
                (("--max-findings=24",), 24, "%s: 1 more finding not shown" % many),
                (("--max-findings", "0"), 25, None),
            ]
            for args, shown, rest in cases:
                with self.subTest(args=args):
                    r = run("--check", *args, clean, many, "-", data="\U0001F3FB".encode())
                    self.assertEqual(r.returncode, 1, r.stderr)
                    expected = ["%s:%d:2: %s" % (many, n, acute) for n in range(1, shown + 1)]
                    expected += [rest] if rest else []
                    expected.append("-:1:1: skin-tone modifier U+1F3FB EMOJI MODIFIER "
                                    "FITZPATRICK TYPE-1-2 remains")
                    self.assertEqual(r.stdout.decode().splitlines(), expected)

    def test_errors_write_nothing(self):
        r = run(data=b"good text\n" * 1000 + b"\xC3\x28")
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertIn("not valid UTF-8 at byte offset 10000", r.stderr.decode())
        r = run("/no/such/file")
        self.assertEqual((r.returncode, r.stdout), (2, b""))
        self.assertIn("/no/such/file", r.stderr.decode())
        # With standard output closed, the temporary copy of the pipe must not take its place.
        r = subprocess.run(["sh", "-c", 'exec "$0" >&-', FILTER], input=b"text",
                           capture_output=True, timeout=120)
        self.assertEqual(r.returncode, 2)
        self.assertIn("cannot write the output: Bad file descriptor", r.stderr.decode())
        for args in (("--form", "nfx"), ("--max-findings", "-1"), ("--check", "--max-findings"),
                     ("--max-findings", "3")):
            with self.subTest(args=args):
                r = run(*args, data=b"text")
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertIn("Try 'tovalin-nfc --help'", r.stderr.decode())

    def test_large_input_streams_like_one_call(self):
        # Pieces are cut inside a long text: decomposed kana and jamo across the cuts must
        # come out as if the text were normalized in one call.
        unit = "\u304B\u3099\u1100\u1161\u11A8 \u212B\u0301 e\u0301" * 1000
        data = (unit * 40).encode()
        r = run(data=data)
        self.assertEqual(r.returncode, 0, r.stderr)
        expected = ("\u304C\uAC01 \u212B\u0301 \u00E9" * 1000 * 40).encode()
        self.assertEqual(r.stdout, expected)

    def test_stdin_read_from_where_it_stands(self):
        # { read -r line; tovalin-nfc; } < file: the filter reads on from the caller's offset,
        # as cat does, and leaves the offset at the end. What the caller read is never looked at.
        cases = [
            (b"\xff\xfe not UTF-8, read by the caller\n", "e\u0301 caf\u00e9\n"),
            (b"header\n", "A\u030a \u212b\n" * 700000),  # more than two of the filter's chunks
        ]
        for consumed, rest in cases:
            with self.subTest(consumed=consumed), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "text")
                data = consumed + rest.encode()
                write_file(path, data)
                with open(path, "rb") as f:
                    r = subprocess.run(["sh", "-c", 'read -r line && exec "$0"', FILTER],
                                       stdin=f, capture_output=True, timeout=120)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    expected = rest.replace("A\u030a", "\u00c5").replace("e\u0301", "\u00e9")
                    self.assertEqual(r.stdout, expected.encode())
                    self.assertEqual(os.lseek(f.fileno(), 0, os.SEEK_CUR), len(data))

    def test_full_temporary_file_system(self):
        # Standard input from a pipe is copied to a temporary file while it is checked. When
        # that file cannot be written in full, the filter fails and writes nothing.
        def limit_file_size(size):
            def apply():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
            return apply

        text = "e\u0301 caf\u00e9\n".encode()
        cases = [
            ("file size limit, a little text over it", 65536, 65536 + 100),
            ("file size limit, several chunks over it", 65536, 3 * 65536 + 7),
            ("full tmpfs", 65536, 300000),
        ]
        for name, limit, size in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                data = (text * (size // len(text) + 1))[:size - 1] + b"\n"
                if name.startswith("full tmpfs"):
                    if not shutil.which("unshare"):
                        self.skipTest("no unshare")
                    mount = ('mount -t tmpfs -o size=%d tmpfs "$1" || exit 77; '
                             'TMPDIR="$1" exec "$2"' % limit)
                    r = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "sh",
                                        "-c", mount, "sh", d, FILTER], input=data,
                                       capture_output=True, timeout=120)
                    if r.returncode == 77 or b"unshare:" in r.stderr:
                        self.skipTest("cannot mount a tmpfs here: %s" % r.stderr.decode())
                else:
                    r = subprocess.run([FILTER], input=data, capture_output=True, timeout=120,
                                       preexec_fn=limit_file_size(limit))
                self.assertEqual((r.returncode, r.stdout), (2, b""), r.stderr)
                self.assertIn("cannot write the temporary file", r.stderr.decode())

    def test_file_changed_between_the_passes(self):
        # The filter checks its inputs in full before writing. A file that changes after its
        # check (here while the filter waits on the FIFO named after it) is an error and its
        # changed bytes never reach the output.
        line = "caf\u00e9 e\u0301\n".encode()
        small = line * 1000
        large = line * ((5 << 20) // len(line))  # the change falls after many chunks

        def overwrite(at, data):
            def change(path):
                with open(path, "r+b") as f:
                    f.seek(at)
                    f.write(data)
            return change

        def truncate(path):
            os.truncate(path, 100)

        cases = [
            ("bytes replaced by invalid UTF-8", small, overwrite(5000, b"\xff\xfe")),
            ("text replaced by other text", small, overwrite(5000, b"ab")),
            ("truncated", small, truncate),
            ("appended to", small, overwrite(len(small), b"more\n")),
            ("changed after many chunks", large, overwrite(len(large) - 1000, b"\xff")),
        ]
        for name, text, change in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                path, fifo = os.path.join(d, "text"), os.path.join(d, "fifo")
                write_file(path, text)
                os.mkfifo(fifo)
                p = subprocess.Popen([FILTER, path, fifo], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
                try:
                    with open(fifo, "wb") as w:  # opens once the file has been checked
                        change(path)
                        w.write(b"tail\n")
                    out, err = p.communicate(timeout=120)
                finally:
                    p.kill()
                self.assertEqual(p.returncode, 2, err)
                message = path + ": the file changed while tovalin-nfc was reading it; "
                if text is small:
                    self.assertEqual(out, b"")
                    self.assertIn(message + "nothing was written", err.decode())
                else:  # what came before the changed piece, normalized
                    normalized = "caf\u00e9 \u00e9\n".encode()
                    self.assertGreater(len(out), 0)
                    # nothing of the line that changed, nor of any line after it
                    lines_before = (len(large) - 1000) // len(line)
                    self.assertLessEqual(len(out), lines_before * len(normalized))
                    whole = normalized * (len(out) // len(normalized) + 1)
                    self.assertEqual(out, whole[:len(out)])
                    self.assertIn(message + "the output is incomplete", err.decode())

    def test_stretch_without_boundary_limit(self):
        # Normalizing a stretch of text without a normalization boundary takes memory for all
        # of it and time that grows with its square, so more than 4096 bytes of it are refused
        # before anything is written.
        marks = "\u0301"
        cases = [
            ((), "a" + marks * 2047 + "b", 0),           # 4095 bytes from "a" to "b"
            ((), "x\u00e9" + marks * 2047 + "\n", 0),    # 4096 bytes
            ((), "x\u00e9" + marks * 2048 + "\n", 2),    # 4098 bytes
            (("--form", "NFD"), "text a" + "\u0316\u0301" * 1100, 2),
            ((), "\u0301" * (1 << 20), 2),                # 2 MiB of marks
            ((), "a" + "\u0344" * 5000, 0),              # protected NFC cuts before each
            (("--form", "NFC"), "a" + "\u0344" * 5000, 2),  # plain NFC cannot
        ]
        for args, text, status in cases:
            with self.subTest(args=args, length=len(text.encode())):
                r = run(*args, data=text.encode())
                self.assertEqual(r.returncode, status, r.stderr)
                if status == 0:
                    form = args[1] if args else None
                    expected = unicodedata.normalize(form, text) if form else text.replace(
                        "a\u0301", "\u00e1")
                    self.assertEqual(r.stdout.decode(), expected)
                else:
                    self.assertEqual(r.stdout, b"")
                    self.assertIn("more than 4096 bytes without a normalization boundary",
                                  r.stderr.decode())

    def test_help_and_version(self):
        self.assertIn(b"Usage: tovalin-nfc", run("--help").stdout)
        self.assertEqual(run("-h").stdout, run("--help").stdout)
        self.assertRegex(run("--version").stdout.decode(), r"^tovalin-nfc \d+\.\d+\.\d+")
        for args, message in ((("--help",), "output"), (("--version",), "output"),
                              (("--check", "-"), "report")):
            with self.subTest(args), open("/dev/full", "wb") as full:
                r = subprocess.run([FILTER, *args], input="q\u0301".encode(), stdout=full,
                                   stderr=subprocess.PIPE, timeout=120)
                self.assertEqual(r.returncode, 2)
                self.assertIn("cannot write the %s: No space left on device" % message,
                              r.stderr.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
