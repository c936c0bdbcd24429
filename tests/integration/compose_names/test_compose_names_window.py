#!/usr/bin/env python3
"""The window a file manager opens with `tovalin-dove --compose-names PATH...`, on its own X
server without a running copy of the program: it lists the dry run (old and new names, the
characters that change, what cannot be renamed and why), Rename renames exactly that, Cancel
and Escape leave everything. Its text is read the way a user copies it: Ctrl+C in the window."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import Process, XServer, wait_until  # noqa: E402

TITLE = "Tovalin Dove - Compose File Names"
E = "e\u0301"      # decomposed é
NFC_E = "\u00E9"   # composed é


class ComposeNamesWindowTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer(bus_services=False).__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.folder = tempfile.mkdtemp(prefix="dove-names-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.window = None

    def make(self, *relatives):
        for relative in relatives:
            path = os.path.join(self.folder, relative)
            if relative.endswith("/"):
                os.makedirs(path)
            else:
                with open(path, "w") as f:
                    f.write(relative)

    def tree(self):
        found = []
        for base, folders, files in os.walk(self.folder):
            for name in folders + files:
                found.append(os.path.relpath(os.path.join(base, name), self.folder))
        return sorted(found)

    def open_window(self, *relatives, language=("en", "C.UTF-8")):
        """Starts the window on the given entries of the folder, as a file manager passes
        its selection; waits until it shows the dry run and returns its text."""
        env = self.x.env(LANGUAGE=language[0], LANG=language[1], ASAN_OPTIONS="detect_leaks=0",
                         XDG_CONFIG_HOME=os.path.join(self.folder, ".config-unused"))
        paths = [os.path.join(self.folder, r) for r in relatives]
        self.window = Process([os.environ["TOVALIN_DOVE"], "--compose-names", *paths], env,
                              "compose-names.log")
        self.addCleanup(self.window.stop)
        windows = wait_until(lambda: self.x.windows() or not self.window.alive(),
                             timeout=30)
        self.assertTrue(windows and self.window.alive(),
                        "the window did not open:\n" + self.window.output())
        self.x.run("xdotool", "windowfocus", "--sync", windows[0])
        return self.text_when(lambda text: "(1)" in text or "Nothing" in text)

    def text_when(self, ready):
        """The window's text once `ready` holds for it (Ctrl+C copies it all)."""
        def copied():
            self.x.put_clipboard("-")
            self.x.key("ctrl+c")
            text = wait_until(lambda: (self.x.clipboard(timeout=5) or "-") != "-", timeout=5)
            text = self.x.clipboard(timeout=5) if text else ""
            return text if text and ready(text) else None

        text = wait_until(copied, timeout=30, interval=0.2)
        self.assertTrue(text, "the window never showed the expected text:\n" +
                        self.window.output())
        return text

    def closed(self):
        return wait_until(lambda: not self.window.alive(), timeout=30)

    def make_selection(self):
        """A file, a folder with a file inside, a name in NFC already and one whose NFC name
        is taken; all of them chosen."""
        self.make(f"Caf{E}.txt", f"R{E}sum{E}/", f"R{E}sum{E}/{E}t{E}.txt", f"plain-{NFC_E}.txt",
                  f"menu-{E}.txt", f"menu-{NFC_E}.txt")
        return [f"Caf{E}.txt", f"R{E}sum{E}", f"plain-{NFC_E}.txt", f"menu-{E}.txt",
                f"menu-{NFC_E}.txt"]

    def test_dry_run_is_shown_and_rename_applies_it(self):
        selection = self.make_selection()
        before = self.tree()
        text = self.open_window(*selection)
        # Old names with their new ones and the characters that change, the folder's contents
        # before the folder; the name that cannot be renamed, with the renamer's reason.
        for line in ["Names to compose to NFC: 3.", "In " + self.folder + "/",
                     "To rename (3):", f"  R{E}sum{E}/{E}t{E}.txt",
                     f"      \u2192 {NFC_E}t{NFC_E}.txt    (e + U+0301 \u2192 {NFC_E}, "
                     f"e + U+0301 \u2192 {NFC_E})",
                     f"  Caf{E}.txt", f"      \u2192 Caf{NFC_E}.txt    (e + U+0301 \u2192 {NFC_E})",
                     "Cannot be renamed (1):", f"  menu-{E}.txt",
                     f"would become 'menu-{NFC_E}.txt' (U+0065 U+0301 \u2192 U+00E9), which "
                     "already exists; left as it is"]:
            self.assertIn(line, text)
        self.assertNotIn(f"plain-{NFC_E}", text)
        self.assertLess(text.index(f"{E}t{E}.txt"), text.index(f"  R{E}sum{E}\n"))
        self.assertEqual(self.tree(), before, "the dry run changed something")

        # Cancel has the keyboard; Tab reaches Rename, Space presses it.
        self.x.key("Tab", "space")
        text = self.text_when(lambda t: t.startswith("Renamed:"))
        self.assertIn("Renamed: 3. Skipped: 0. Failed: 0.", text)
        self.assertIn("Renamed (3):", text)
        self.assertEqual(self.tree(), sorted([
            f"Caf{NFC_E}.txt", f"R{NFC_E}sum{NFC_E}", f"R{NFC_E}sum{NFC_E}/{NFC_E}t{NFC_E}.txt",
            f"plain-{NFC_E}.txt", f"menu-{E}.txt", f"menu-{NFC_E}.txt"]))
        # Return presses Close.
        self.x.key("Return")
        self.assertTrue(self.closed(), "Close did not close the window")
        self.assertEqual(self.window.stop(), 0)

    def test_rename_skips_what_changed_since_and_adds_nothing(self):
        selection = self.make_selection()
        self.open_window(*selection)
        # Between the listing and Rename: a listed file goes, a new decomposed one comes.
        os.remove(os.path.join(self.folder, f"Caf{E}.txt"))
        self.make(f"R{E}sum{E}/new-{E}.txt")
        self.x.key("Tab", "space")
        text = self.text_when(lambda t: t.startswith("Renamed:"))
        self.assertIn("Renamed: 2. Skipped: 1. Failed: 0.", text)
        self.assertIn(f"  Caf{E}.txt\n      no longer names what was listed", text)
        self.assertIn(f"R{NFC_E}sum{NFC_E}/new-{E}.txt", self.tree())

    def test_cancel_and_escape_leave_everything(self):
        for key in ("Return", "Escape"):  # Return presses Cancel, the default
            with self.subTest(key=key):
                shutil.rmtree(self.folder)
                os.mkdir(self.folder)
                selection = self.make_selection()
                before = self.tree()
                self.open_window(*selection)
                self.x.key(key)
                self.assertTrue(self.closed(), f"{key} did not close the window")
                self.assertEqual(self.tree(), before)

    def test_nothing_to_rename_offers_only_close(self):
        self.make(f"plain-{NFC_E}.txt", "folder/", "folder/ascii.txt")
        text = self.open_window(f"plain-{NFC_E}.txt", "folder")
        self.assertIn("Nothing to rename: every name that can be renamed is in NFC already.", text)
        self.assertNotIn("To rename", text)
        self.x.key("Tab", "space")  # no Rename to reach: Space presses Close again
        self.assertTrue(self.closed())

    def test_command_line_mistakes(self):
        no_paths = "--compose-names needs the files or folders whose names to compose"
        for args, error in ((["--compose-names"], no_paths),
                            (["--compose-names", "--"], no_paths),
                            (["--convert", "--compose-names", "x"], "give at most one option")):
            with self.subTest(args=args):
                r = self.x.run(os.environ["TOVALIN_DOVE"], *args, check=False, timeout=60)
                self.assertEqual(r.returncode, 2)
                self.assertIn(error, r.stderr.decode())

    def test_texts_in_japanese_and_korean(self):
        self.make(f"Caf{E}.txt")
        for language, env, expected in (
                ("ja", ("ja", "ja_JP.UTF-8"), "\u5909\u66f4\u3059\u308b\u540d\u524d (1):"),
                ("ko", ("ko", "ko_KR.UTF-8"), "\ubc14\uafc0 \uc774\ub984 (1):")):
            with self.subTest(language=language):
                text = self.open_window(f"Caf{E}.txt", language=env)
                self.assertIn(expected, text)
                self.assertIn(f"e + U+0301 \u2192 {NFC_E}", text)
                self.x.key("Escape")
                self.assertTrue(self.closed())


if __name__ == "__main__":
    unittest.main(verbosity=2)
