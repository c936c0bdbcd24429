#!/usr/bin/env python3
"""The repository's hook for the pre-commit framework: its entry run on several files as
pre-commit runs it (exit 1 when any file is not in the form), and, where Debian's pre-commit
is installed, the hook itself installed in a temporary repository, offline, where a commit of
a decomposed file fails and one in NFC passes."""
import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

import yaml

FILTER = os.environ["TOVALIN_NFC"]
SOURCE_DIR = os.environ["SOURCE_DIR"]
HOOKS_FILE = os.path.join(SOURCE_DIR, ".pre-commit-hooks.yaml")

NFC = "Caf\u00E9 \u212B \uF900\n".encode()
DECOMPOSED = "Cafe\u0301\n".encode()
BINARY = b"\xff\xfe\x00\x01 not text"


def hook():
    with open(HOOKS_FILE, encoding="utf-8") as f:
        hooks = yaml.safe_load(f)
    return next(h for h in hooks if h["id"] == "tovalin-nfc")


class HookTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dove-hook-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        # tovalin-nfc as an installed program: found in PATH.
        bin_dir = os.path.join(self.dir, "bin")
        os.mkdir(bin_dir)
        os.symlink(FILTER, os.path.join(bin_dir, "tovalin-nfc"))
        self.env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
                        HOME=self.dir, PRE_COMMIT_HOME=os.path.join(self.dir, "cache"),
                        GIT_CONFIG_NOSYSTEM="1", GIT_AUTHOR_NAME="t", GIT_AUTHOR_EMAIL="t@t",
                        GIT_COMMITTER_NAME="t", GIT_COMMITTER_EMAIL="t@t")

    def git(self, repo, *args, check=True):
        return subprocess.run(["git", "-C", repo, *args], env=self.env, capture_output=True,
                              check=check, timeout=120)

    def write(self, folder, files):
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)

    def test_the_hook_file(self):
        h = hook()
        self.assertEqual(h["entry"], "tovalin-nfc --check")
        self.assertEqual(h["language"], "system")
        self.assertEqual(h["types"], ["text"])
        self.assertTrue(h["name"])

    def test_the_entry_on_several_files(self):
        rows = [
            # name, files in the order given, exit status
            ("all in NFC", [NFC, NFC, NFC], 0),
            ("the first decomposed", [DECOMPOSED, NFC, NFC], 1),
            ("the middle one decomposed", [NFC, DECOMPOSED, NFC], 1),
            ("the last decomposed", [NFC, NFC, DECOMPOSED], 1),
        ]
        entry = shlex.split(hook()["entry"])
        for name, contents, status in rows:
            with self.subTest(name):
                folder = os.path.join(self.dir, name.replace(" ", "-"))
                files = {f"f{i}.txt": data for i, data in enumerate(contents)}
                self.write(folder, files)
                r = subprocess.run(entry + [os.path.join(folder, n) for n in files],
                                   env=self.env, capture_output=True, timeout=60)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertEqual(b"not in NFC" in r.stdout, status == 1, r.stdout)

    @unittest.skipUnless(shutil.which("pre-commit") and shutil.which("git"),
                         "needs pre-commit and git")
    def test_commits_through_pre_commit(self):
        # The hook's repository: the hook file as it is in the source tree, committed.
        hooks_repo = os.path.join(self.dir, "hooks")
        os.mkdir(hooks_repo)
        shutil.copy(HOOKS_FILE, hooks_repo)
        self.git(hooks_repo, "init", "-q")
        self.git(hooks_repo, "add", ".")
        self.git(hooks_repo, "commit", "-q", "-m", "hook")
        rev = self.git(hooks_repo, "rev-parse", "HEAD").stdout.decode().strip()
        config = (f"repos:\n  - repo: {hooks_repo}\n    rev: {rev}\n"
                  "    hooks:\n      - id: tovalin-nfc\n").encode()

        rows = [
            # name, files staged, whether the commit goes through
            ("a decomposed file stops the commit", {"notes.txt": DECOMPOSED}, False),
            ("text in NFC is committed", {"notes.txt": NFC}, True),
            ("one decomposed file among several", {"a.txt": NFC, "b.md": DECOMPOSED,
                                                   "c.txt": NFC}, False),
            ("a file that is not text is left alone", {"a.txt": NFC, "image.bin": BINARY}, True),
        ]
        for name, files, commits in rows:
            with self.subTest(name):
                repo = os.path.join(self.dir, name.replace(" ", "-"))
                self.write(repo, {".pre-commit-config.yaml": config, **files})
                self.git(repo, "init", "-q")
                r = subprocess.run(["pre-commit", "install"], cwd=repo, env=self.env,
                                   capture_output=True, timeout=120)
                self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
                self.git(repo, "add", ".")
                r = self.git(repo, "commit", "-m", "files", check=False)
                self.assertEqual(r.returncode == 0, commits, r.stdout + r.stderr)
                made = self.git(repo, "rev-parse", "--verify", "-q", "HEAD", check=False)
                self.assertEqual(made.returncode == 0, commits)
                if not commits:
                    self.assertIn(b"not in NFC: U+0065 U+0301", r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
