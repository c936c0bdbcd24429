#!/usr/bin/env python3
"""tovalin-rename through its real binary on small trees: the dry run changes nothing and
foresees exactly what --apply does; --apply gives the expected tree and never replaces a name;
symbolic links, protected characters, invalid names and a read-only folder; --cjk-svs in both
commands; usage errors; the progress line on a terminal only.

Run as root, the program runs as nobody, so that a read-only folder stops it."""
import os
import pty
import shutil
import stat
import subprocess
import tempfile
import unittest

RENAME = os.environ["TOVALIN_RENAME"]
NFC = os.environ["TOVALIN_NFC"]
NOBODY = 65534
AS_NOBODY = os.geteuid() == 0


def run(*args, cwd=None, stderr=subprocess.PIPE):
    prefix = []
    if AS_NOBODY:
        prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
    return subprocess.run(prefix + [RENAME, *args], cwd=cwd, stdout=subprocess.PIPE,
                          stderr=stderr, timeout=300)


def listing(root):
    """Every entry under root, not following symbolic links: path, kind, link text, inode."""
    entries = []
    for dirpath, dirnames, filenames in os.walk(os.fsencode(root)):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            st = os.lstat(path)
            link = os.readlink(path) if stat.S_ISLNK(st.st_mode) else None
            entries.append((os.path.relpath(path, os.fsencode(root)),
                            stat.S_IFMT(st.st_mode), link, st.st_ino))
    return sorted(entries)


def names(root):
    return sorted(e[0].decode("utf-8", "surrogateescape") for e in listing(root))


class Tree:
    """A temporary folder owned by the user the program runs as."""

    def __init__(self, test):
        self.dir = tempfile.mkdtemp(prefix="dove-rename-")
        test.addCleanup(self.cleanup)
        os.chmod(self.dir, 0o755)
        self.root = os.path.join(self.dir, "tree")
        os.mkdir(self.root)

    def path(self, relative):
        return os.path.join(os.fsencode(self.root), os.fsencode(relative))

    def file(self, relative):
        open(self.path(relative), "wb").close()

    def folder(self, relative):
        os.mkdir(self.path(relative))

    def own(self):
        if AS_NOBODY:
            for dirpath, dirnames, filenames in os.walk(self.dir):
                for name in [dirpath] + [os.path.join(dirpath, n) for n in dirnames + filenames]:
                    os.lchown(name, NOBODY, NOBODY)

    def cleanup(self):
        for dirpath, dirnames, _ in os.walk(os.fsencode(self.dir)):
            for d in dirnames:
                p = os.path.join(dirpath, d)
                if not os.path.islink(p):
                    os.chmod(p, 0o755)
        shutil.rmtree(self.dir)


class RenameTest(unittest.TestCase):
    def mixed_tree(self):
        t = Tree(self)
        t.folder("Cafe\u0301")                       # a decomposed folder...
        t.file("Cafe\u0301/re\u0301sume\u0301.txt")  # ...whose contents come first
        t.file("Cafe\u0301/plain.txt")
        t.file("\u00E9")                             # already there:
        t.file("e\u0301")                            # this one is skipped
        t.file("a\u0323\u0307")                      # these two would become the same:
        t.file("a\u0307\u0323")                      # neither is renamed
        t.file("\u212Bngstro\u0308m")                # U+212B kept, the o composed
        t.file("\uFA67-e\u0301")                     # a compatibility ideograph kept
        t.folder(b"bad\xff")                         # not UTF-8: left, contents done
        t.file(b"bad\xff/u\xcc\x88")
        os.symlink("Cafe\u0301/re\u0301sume\u0301.txt", t.path("lin\u0303k"))
        os.mkdir(os.path.join(t.dir, "outside"))
        t.file("../outside/o\u0308")
        os.symlink("../outside", t.path("to-outsid\u00E9"))  # a link to a folder: not followed
        os.symlink("../outside", t.path("to-outside\u0301"))
        t.folder("ro\u0308")                         # read-only: its contents fail,
        t.file("ro\u0308/u\u0308")                   # the folder itself is renamed
        t.own()
        os.chmod(t.path("ro\u0308"), 0o555)
        return t

    # The renames the mixed tree gets, as the program shows them (the root given as ".").
    EXPECTED_LINES = {
        "./Cafe\u0301/re\u0301sume\u0301.txt -> ./Cafe\u0301/r\u00E9sum\u00E9.txt"
        "  (U+0065 U+0301 \u2192 U+00E9, U+0065 U+0301 \u2192 U+00E9)",
        "./Cafe\u0301 -> ./Caf\u00E9  (U+0065 U+0301 \u2192 U+00E9)",
        "./\u212Bngstro\u0308m -> ./\u212Bngstr\u00F6m  (U+006F U+0308 \u2192 U+00F6)",
        "./\uFA67-e\u0301 -> ./\uFA67-\u00E9  (U+0065 U+0301 \u2192 U+00E9)",
        "./bad\\xFF/u\u0308 -> ./bad\\xFF/\u00FC  (U+0075 U+0308 \u2192 U+00FC)",
        "./lin\u0303k -> ./li\u00F1k  (U+006E U+0303 \u2192 U+00F1)",
        "./ro\u0308 -> ./r\u00F6  (U+006F U+0308 \u2192 U+00F6)",
    }

    def problems(self, stderr):
        return sorted(line for line in stderr.decode().splitlines())

    def test_dry_run_changes_nothing_and_apply_does_what_it_showed(self):
        t = self.mixed_tree()
        t.file("x")
        before = listing(t.dir)
        dry = run("-r", ".", cwd=t.root)
        self.assertEqual(listing(t.dir), before)
        self.assertEqual(dry.returncode, 1, dry.stderr)
        self.assertNotIn(b"\r", dry.stderr)  # no progress line off a terminal

        applied = run("--apply", "--recursive", ".", cwd=t.root)
        self.assertEqual(applied.returncode, 1, applied.stderr)
        # The same lines and the same problems, in the same order.
        dry_lines = dry.stdout.decode().splitlines()
        applied_lines = applied.stdout.decode().splitlines()
        self.assertEqual(dry_lines[:-1], applied_lines[:-1])
        self.assertEqual(dry.stderr, applied.stderr)
        self.assertEqual(
            dry_lines[-1], "Dry run: 7 of 17 names would be renamed, 5 skipped, 1 would fail; "
                           "nothing was changed (--apply renames).")
        self.assertEqual(applied_lines[-1], "7 of 17 names renamed, 5 skipped, 1 failed.")

        self.assertEqual(names(t.root), sorted([
            "Caf\u00E9", "Caf\u00E9/r\u00E9sum\u00E9.txt", "Caf\u00E9/plain.txt",
            "\u00E9", "e\u0301", "a\u0323\u0307", "a\u0307\u0323",
            "\u212Bngstr\u00F6m", "\uFA67-\u00E9",
            "bad\udcff", "bad\udcff/\u00FC", "li\u00F1k", "to-outsid\u00E9", "to-outside\u0301",
            "r\u00F6", "r\u00F6/u\u0308", "x"]))
        # Contents before the folder; the links renamed themselves, their targets untouched.
        self.assertLess(applied_lines.index(next(l for l in applied_lines if "sum" in l)),
                        applied_lines.index(next(l for l in applied_lines
                                                 if l.startswith("./Cafe\u0301 ->"))))
        self.assertEqual(os.readlink(t.path("li\u00F1k")),
                         os.fsencode("Cafe\u0301/re\u0301sume\u0301.txt"))
        self.assertEqual(os.listdir(os.path.join(t.dir, "outside")), ["o\u0308"])
        # Every file is the one it was: renames, never copies or replacements.
        inodes = lambda entries: sorted(e[3] for e in entries)
        self.assertEqual(inodes(listing(t.dir)), inodes(before))

        problems = self.problems(applied.stderr)
        self.assertEqual(len(problems), 6, problems)
        for needle in ("./bad\\xFF: not valid UTF-8; left as it is",
                       "./e\u0301: would become '\u00E9' (U+0065 U+0301 \u2192 U+00E9), "
                       "which already exists",
                       "./a\u0323\u0307: would become '\u1EA1\u0307' (U+0061 U+0323 \u2192 "
                       "U+1EA1), as would another name in this folder",
                       "./a\u0307\u0323: would become '\u1EA1\u0307'",
                       "./to-outside\u0301: would become 'to-outsid\u00E9'",
                       "./ro\u0308/u\u0308: cannot rename: Permission denied"):
            self.assertTrue(any(needle in p for p in problems), (needle, problems))

        # A second run has nothing left to do but the same problems.
        again = run("--apply", "-r", ".", cwd=t.root)
        self.assertEqual(again.stdout.decode().splitlines()[:-1], [])
        self.assertEqual(again.returncode, 1)

    def test_lines_name_the_changed_code_points(self):
        t = self.mixed_tree()
        r = run("-r", ".", cwd=t.root)
        self.assertEqual(set(r.stdout.decode().splitlines()[:-1]), self.EXPECTED_LINES)

    def test_arguments_without_recursion_and_after_double_dash(self):
        t = Tree(self)
        t.folder("Cafe\u0301")
        t.file("Cafe\u0301/e\u0301")
        t.file("-e\u0301")
        t.file("fine")
        t.own()
        r = run("--apply", "--", "Cafe\u0301/", "-e\u0301", "fine", cwd=t.root)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(names(t.root), sorted(["Caf\u00E9", "Caf\u00E9/e\u0301", "-\u00E9",
                                                "fine"]))
        self.assertEqual(r.stdout.decode().splitlines()[-1],
                         "2 of 3 names renamed, 0 skipped, 0 failed.")
        # Two arguments that become the same name: the first is renamed, the second skipped,
        # and the dry run says so too.
        t.file("a\u0323\u0307")
        t.file("a\u0307\u0323")
        t.own()
        for mode in ([], ["--apply"]):
            r = run(*mode, "a\u0323\u0307", "a\u0307\u0323", cwd=t.root)
            self.assertEqual(r.returncode, 1)
            self.assertEqual(len(r.stdout.decode().splitlines()), 2, mode)
            self.assertIn("a\u0307\u0323: would become", r.stderr.decode())
        self.assertIn("\u1EA1\u0307", names(t.root))
        self.assertIn("a\u0307\u0323", names(t.root))

    def test_cjk_variation_sequences_in_both_commands(self):
        t = Tree(self)
        t.file("\uFA67\u0301e\u0301")
        t.own()
        r = run("--cjk-svs", "--apply", "\uFA67\u0301e\u0301", cwd=t.root)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(names(t.root), ["\u9038\uFE01\u0301\u00E9"])
        self.assertIn("(U+FA67 \u2192 U+9038 U+FE01, U+0065 U+0301 \u2192 U+00E9)",
                      r.stdout.decode())
        f = subprocess.run([NFC, "--cjk-svs"], input="\uF900 e\u0301 \u212B".encode(),
                           capture_output=True, timeout=60)
        self.assertEqual((f.returncode, f.stdout.decode()), (0, "\u8C48\uFE00 \u00E9 \u212B"))

    def test_usage_errors(self):
        # The options tovalin-nfc shares are tested for both in tools/test_tool_options.py.
        for args in ([], ["--bogus", "x"], ["--form"], ["--cjk-svs", "--form", "NFD", "x"]):
            with self.subTest(args=args):
                r = run(*args)
                self.assertEqual(r.returncode, 2)
                self.assertIn(b"Try 'tovalin-rename --help'", r.stderr)
        f = subprocess.run([NFC, "--cjk-svs", "--form=NFC"], input=b"", capture_output=True)
        self.assertEqual(f.returncode, 2)
        self.assertIn(b"Usage: tovalin-rename", run("--help").stdout)
        missing = run("/no/such/path")
        self.assertEqual(missing.returncode, 1)
        self.assertIn(b"/no/such/path: No such file or directory", missing.stderr)

    def test_control_characters_are_shown_escaped(self):
        # Each name changes, so that it is shown on standard output.
        cases = [("C0 escape", "e\u0301\x1b[31m", "\u00E9\\x1B[31m"),
                 ("DEL", "e\u0301\x7f", "\u00E9\\x7F"),
                 ("C1 next line", "e\u0301\u0085x", "\u00E9\\xC2\\x85x"),
                 ("C1 control sequence introducer", "e\u0301\u009b31m", "\u00E9\\xC2\\x9B31m"),
                 ("no-break space, not a control", "e\u0301\u00a0", "\u00E9\u00a0")]
        for label, name, shown in cases:
            with self.subTest(label):
                t = Tree(self)
                t.file(name)
                t.own()
                r = run(name, cwd=t.root)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertTrue(r.stdout.decode().startswith(" -> ".join(
                    [shown.replace("\u00E9", "e\u0301", 1), shown]) + "  ("), r.stdout)

    def test_a_folder_without_recursion_hints_at_the_option(self):
        t = Tree(self)
        t.folder("docs")
        t.file("docs/e\u0301")
        t.own()
        for args, hint in ((["docs"], True), (["-r", "docs"], False), (["docs/e\u0301"], False)):
            with self.subTest(args=args):
                r = run(*args, cwd=t.root)
                self.assertEqual(b"-r (--recursive) renames them too" in r.stderr, hint,
                                 r.stderr)

    def test_a_tree_deeper_than_the_walk_goes(self):
        # 22,000 levels: the walk goes 4096 deep, says where it stopped, and renames what it
        # reached (a name at level 4000 here).
        t = Tree(self)
        self.addCleanup(subprocess.run, ["rm", "-rf", t.root], check=True)
        fd = os.open(t.root, os.O_RDONLY | os.O_DIRECTORY)
        for level in range(1, 22001):
            os.mkdir("d", dir_fd=fd)
            if level == 3999:
                os.chown("d", NOBODY, NOBODY, dir_fd=fd, follow_symlinks=False)
                open(os.open("d/e\u0301", os.O_CREAT | os.O_WRONLY, 0o644, dir_fd=fd)).close()
            sub = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
            os.close(fd)
            fd = sub
        os.close(fd)
        for mode in ([], ["--apply"]):
            with self.subTest(mode=mode):
                r = run(*mode, "-r", ".", cwd=t.root)
                self.assertEqual(r.returncode, 1, r.stderr[-300:])
                problems = r.stderr.decode().splitlines()
                self.assertEqual(len(problems), 1, [p[-100:] for p in problems])
                self.assertTrue(problems[0].startswith("tovalin-rename: ./" + "d/" * 4095 + "d: "))
                self.assertTrue(problems[0].endswith(
                    ": more than 4096 folders deep: what is inside is left as it is"))
                lines = r.stdout.decode().splitlines()
                self.assertEqual(len(lines), 2)
                self.assertTrue(lines[0].endswith("/d/e\u0301 -> ./" + "d/" * 3999 + "\u00E9"
                                                  "  (U+0065 U+0301 \u2192 U+00E9)"))
        fd = os.open(t.root, os.O_RDONLY | os.O_DIRECTORY)
        for _ in range(3999):  # deeper than a path can name: one folder at a time
            sub = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
            os.close(fd)
            fd = sub
        self.assertEqual(sorted(os.listdir(fd)), ["d", "\u00E9"])
        os.close(fd)

    def test_each_log_line_is_out_before_the_next_rename(self):
        # Killed once its first line is out: every rename made is on the output, but the last
        # at most (killed between the rename and its line).
        t = Tree(self)
        for i in range(3000):
            t.file(f"e\u0301{i}")
        t.own()
        prefix = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
        p = subprocess.Popen((prefix if AS_NOBODY else []) + [RENAME, "--apply", "-r", "."],
                             cwd=t.root, stdout=subprocess.PIPE)
        first = p.stdout.readline()
        p.kill()
        rest = p.stdout.read()
        p.wait()
        p.stdout.close()
        lines = (first + rest).decode().splitlines()
        renamed = [n for n in os.listdir(t.root) if n.startswith("\u00E9")]
        self.assertGreater(len(renamed), 0)
        self.assertLessEqual(len(renamed) - len(lines), 1, (len(renamed), len(lines)))

    def test_progress_line_on_a_terminal_only(self):
        t = Tree(self)
        for i in range(3000):
            t.file(f"f{i}")
        t.own()
        leader, follower = pty.openpty()
        try:
            r = run("-r", ".", cwd=t.root, stderr=follower)
            os.close(follower)
            follower = None
            shown = b""
            while True:
                try:
                    chunk = os.read(leader, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                shown += chunk
        finally:
            os.close(leader)
            if follower is not None:
                os.close(follower)
        self.assertEqual(r.returncode, 0)
        self.assertRegex(shown, rb"\r\d+ entries, 0 to rename")
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-40:])
        self.assertEqual(r.stdout.decode().splitlines(), [
            "Dry run: 0 of 3000 names would be renamed, 0 skipped, 0 would fail; "
            "nothing was changed (--apply renames)."])


if __name__ == "__main__":
    unittest.main(verbosity=2)
