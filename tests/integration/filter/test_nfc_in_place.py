#!/usr/bin/env python3
"""tovalin-nfc --in-place through its real binary, run as nobody when the test is root: each
file converted where it is with its mode and owner, by a rename (a new inode, never a half-
written file); a file already converted left untouched; symbolic links, FIFOs, read-only
and ill-formed files refused with a message and left as they were; no temporary file left."""
import os
import stat
import subprocess
import tempfile
import unittest

FILTER = os.environ["TOVALIN_NFC"]
NOBODY = 65534
AS_NOBODY = os.geteuid() == 0


def run(*args, cwd=None):
    prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
    return subprocess.run((prefix if AS_NOBODY else []) + [FILTER, *args], cwd=cwd,
                          capture_output=True, timeout=120)


def make_file(path, data, mode=0o640):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)
    if AS_NOBODY:
        os.chown(path, NOBODY, NOBODY)


def converted(folder):
    make_file(os.path.join(folder, "notes.txt"), "Cafe\u0301 \u212B\n".encode(), 0o640)
    return "notes.txt", 0, "Caf\u00E9 \u212B\n".encode(), ""


def already_converted(folder):
    make_file(os.path.join(folder, "notes.txt"), "Caf\u00E9\n".encode(), 0o600)
    return "notes.txt", 0, "Caf\u00E9\n".encode(), ""


def symbolic_link(folder):
    make_file(os.path.join(folder, "target.txt"), "e\u0301".encode())
    os.symlink("target.txt", os.path.join(folder, "notes.txt"))
    return "notes.txt", 2, "e\u0301".encode(), "notes.txt: a symbolic link; left as it is"


def fifo(folder):
    os.mkfifo(os.path.join(folder, "notes.txt"))
    if AS_NOBODY:
        os.chown(os.path.join(folder, "notes.txt"), NOBODY, NOBODY)
    return "notes.txt", 2, None, "notes.txt: not a regular file; left as it is"


def read_only(folder):
    make_file(os.path.join(folder, "notes.txt"), "e\u0301".encode(), 0o444)
    return ("notes.txt", 2, "e\u0301".encode(),
            "notes.txt: cannot be written (Permission denied); left as it is")


def not_utf8(folder):
    make_file(os.path.join(folder, "notes.txt"), b"e\xcc\x81 \xff")
    return "notes.txt", 2, b"e\xcc\x81 \xff", "not valid UTF-8"


CASES = [converted, already_converted, symbolic_link, fifo, read_only, not_utf8]


class InPlaceTest(unittest.TestCase):
    def test_each_file_converted_in_place_or_refused(self):
        for case in CASES:
            with self.subTest(case.__name__), tempfile.TemporaryDirectory() as folder:
                os.chmod(folder, 0o755)
                if AS_NOBODY:
                    os.chown(folder, NOBODY, NOBODY)
                name, status, contents, said = case(folder)
                path = os.path.join(folder, name)
                before = os.lstat(path)
                entries = sorted(os.listdir(folder))
                r = run("--in-place", name, cwd=folder)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(said, r.stderr.decode())
                self.assertEqual(r.stdout, b"")
                self.assertEqual(sorted(os.listdir(folder)), entries)  # no file left beside
                after = os.lstat(path)
                if contents is not None:
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), contents)
                self.assertEqual((stat.S_IMODE(after.st_mode), after.st_uid, after.st_gid),
                                 (stat.S_IMODE(before.st_mode), before.st_uid, before.st_gid))
                # Only a file that changes is written, and then through a new inode.
                rewritten = case is converted
                self.assertEqual(after.st_ino != before.st_ino, rewritten)
                if not rewritten:
                    self.assertEqual(after.st_mtime_ns, before.st_mtime_ns)

    def test_several_files_and_a_refused_one(self):
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o777)
            for name in ("a", "c"):
                make_file(os.path.join(folder, name), "e\u0301".encode())
            os.symlink("a", os.path.join(folder, "b"))
            r = run("--in-place", "a", "b", "c", cwd=folder)
            self.assertEqual(r.returncode, 2)
            for name in ("a", "c"):
                with open(os.path.join(folder, name), "rb") as f:
                    self.assertEqual(f.read(), "\u00E9".encode())

    def test_usage_errors(self):
        for args, said in ((["--in-place"], "--in-place needs the FILEs to convert"),
                           (["--in-place", "-"], "not standard input"),
                           (["--in-place", "--check", "x"], "cannot go together")):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, 2)
                self.assertIn(said, r.stderr.decode())
                self.assertIn("Try 'tovalin-nfc --help'", r.stderr.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
