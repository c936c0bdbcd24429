#!/usr/bin/env python3
"""tovalin-rename on a file system without RENAME_NOREPLACE (bindfs, a FUSE file system,
mounted as root in a private mount namespace), where it renames in two steps: another program
that saves over the old name between the steps keeps its file; a run killed between the steps
is completed by the next run. The moment between the steps is reached through the tests' copy
of the program, which runs TOVALIN_RENAME_BETWEEN_STEPS there; the program runs as nobody."""
import os
import shutil
import subprocess
import tempfile
import unittest

HOOKED = os.environ["TOVALIN_RENAME_TEST_HOOKS"]
NOBODY = 65534
OLD, NEW = "Cafe\u0301", "Caf\u00E9"


def can_mount_bindfs():
    return os.geteuid() == 0 and shutil.which("bindfs") and os.path.exists("/dev/fuse")


def run_on_bindfs(source, mount, between_steps=None):
    """Mounts source on mount in a new mount namespace and runs the program there as nobody on
    OLD, in the mount; unmounts on the way out. Returns the program's status and output."""
    env = dict(os.environ, SOURCE=source, MOUNT=mount, PROGRAM=HOOKED, NAME=OLD)
    env.pop("TOVALIN_RENAME_BETWEEN_STEPS", None)
    if between_steps is not None:
        env["TOVALIN_RENAME_BETWEEN_STEPS"] = between_steps
    script = (
        'bindfs -o allow_other "$SOURCE" "$MOUNT" || exit 99\n'
        'setpriv --reuid=65534 --regid=65534 --clear-groups '
        '"$PROGRAM" --apply "$MOUNT/$NAME" >"$SOURCE/../out" 2>"$SOURCE/../err"\n'
        'status=$?\n'
        'umount "$MOUNT"\n'
        'exit $status\n')
    r = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c", script],
                       env=env, timeout=120)
    parent = os.path.dirname(source)
    with open(os.path.join(parent, "out"), encoding="utf-8") as out, \
            open(os.path.join(parent, "err"), encoding="utf-8") as err:
        return r.returncode, out.read(), err.read()


@unittest.skipUnless(can_mount_bindfs(), "needs root, bindfs and /dev/fuse")
class RenameWithoutNoReplaceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dove-rename-fuse-")
        self.addCleanup(shutil.rmtree, self.dir)
        os.chmod(self.dir, 0o755)
        self.source = os.path.join(self.dir, "source")
        self.mount = os.path.join(self.dir, "mount")
        os.mkdir(self.source)
        os.mkdir(self.mount)
        os.chown(self.source, NOBODY, NOBODY)

    def make(self, folder):
        path = os.path.join(self.source, OLD)
        if folder:
            os.mkdir(path)
            path = os.path.join(path, "inside")
        with open(path, "w") as f:
            f.write("earlier")
        for p in (os.path.join(self.source, OLD), path):
            os.chown(p, NOBODY, NOBODY)
        return os.lstat(os.path.join(self.source, OLD)).st_ino

    def entries(self):
        return sorted(os.listdir(self.source))

    def test_a_file_saved_over_the_old_name_between_the_steps_stays(self):
        self.make(folder=False)
        save = 'echo newer > "$MOUNT/save.tmp" && mv "$MOUNT/save.tmp" "$MOUNT/$NAME"'
        status, out, err = run_on_bindfs(self.source, self.mount, save)
        self.assertEqual(status, 1, err)
        self.assertEqual(self.entries(), [OLD])
        with open(os.path.join(self.source, OLD)) as f:
            self.assertEqual(f.read(), "newer\n")
        self.assertIn("another program replaced it meanwhile; the newer file is left as it is",
                      err)
        self.assertEqual(out.splitlines()[-1], "0 of 1 names renamed, 1 skipped, 0 failed.")

    def test_a_rerun_completes_a_rename_killed_between_the_steps(self):
        for folder in (False, True):
            with self.subTest(folder=folder):
                inode = self.make(folder)
                status, _, _ = run_on_bindfs(self.source, self.mount, 'kill -KILL "$PPID"')
                self.assertNotEqual(status, 0)
                self.assertEqual(self.entries(), sorted([OLD, NEW]))  # both names are left

                status, out, err = run_on_bindfs(self.source, self.mount)
                self.assertEqual(status, 0, err)
                self.assertNotIn(OLD, err)
                self.assertEqual(self.entries(), [NEW])
                self.assertEqual(os.lstat(os.path.join(self.source, NEW)).st_ino, inode)
                self.assertEqual(out.splitlines()[-1], "1 of 1 names renamed, 0 skipped, 0 failed.")
                shutil.rmtree(os.path.join(self.source, NEW), ignore_errors=True)
                if os.path.exists(os.path.join(self.source, NEW)):
                    os.unlink(os.path.join(self.source, NEW))


if __name__ == "__main__":
    unittest.main(verbosity=2)
