#!/usr/bin/env python3
"""The dry run of tovalin-rename foresees the renames that --apply would have refused: each
case is built on a tmpfs in a private mount namespace (the test runs itself again inside one,
as root), and the program, run as nobody, gives the same lines and problems without and with
--apply."""
import os
import subprocess
import sys
import tempfile
import unittest

RENAME = os.environ["TOVALIN_RENAME"]
NOBODY, OTHER = 65534, 4321


def in_private_namespace():
    return os.environ.get("DOVE_RENAME_NAMESPACE") == "1"


def run(args, cwd):
    return subprocess.run(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                           RENAME, *args], cwd=cwd, capture_output=True, timeout=120)


def make(root, relative, folder=False, owner=NOBODY, mode=None):
    path = os.path.join(root, relative)
    if folder:
        os.mkdir(path)
    else:
        open(path, "w").close()
    os.chown(path, owner, owner)
    if mode is not None:
        os.chmod(path, mode)
    return path


def sticky_folder_of_another_user(root):
    make(root, "shared", folder=True, owner=OTHER, mode=0o1777)
    make(root, "shared/e\u0301", owner=OTHER)
    return ["-r", "shared"], "shared/e\u0301: cannot rename: Operation not permitted"


def immutable_file(root):
    subprocess.run(["chattr", "+i", make(root, "e\u0301")], check=True)
    return ["e\u0301"], "e\u0301: cannot rename: Operation not permitted"


def append_only_folder(root):
    make(root, "log", folder=True)
    make(root, "log/e\u0301")
    subprocess.run(["chattr", "+a", os.path.join(root, "log")], check=True)
    return ["-r", "log"], "log/e\u0301: cannot rename: Operation not permitted"


def mount_point(root):
    subprocess.run(["mount", "-t", "tmpfs", "tmpfs", make(root, "Cafe\u0301", folder=True)],
                   check=True)
    os.chown(os.path.join(root, "Cafe\u0301"), NOBODY, NOBODY)
    return ["Cafe\u0301"], "Cafe\u0301: cannot rename: Device or resource busy"


def folder_of_an_overlay_lower_layer(root):
    for layer in ("lower", "upper", "work", "merged"):
        make(root, layer, folder=True)
    make(root, "lower/Cafe\u0301", folder=True)
    subprocess.run(["mount", "-t", "overlay", "overlay", "-o",
                    f"lowerdir={root}/lower,upperdir={root}/upper,workdir={root}/work",
                    os.path.join(root, "merged")], check=True)
    return ["merged/Cafe\u0301"], "merged/Cafe\u0301: cannot rename: Invalid cross-device link"


def argument_inside_a_folder_renamed_before(root):
    make(root, "Cafe\u0301", folder=True)
    make(root, "Cafe\u0301/e\u0301")
    return (["Cafe\u0301", "Cafe\u0301/e\u0301"],
            "Cafe\u0301/e\u0301: No such file or directory")


def the_same_argument_twice(root):
    make(root, "e\u0301")
    return ["e\u0301", "./e\u0301"], "./e\u0301: No such file or directory"


CASES = [sticky_folder_of_another_user, immutable_file, append_only_folder, mount_point,
         folder_of_an_overlay_lower_layer, argument_inside_a_folder_renamed_before,
         the_same_argument_twice]


@unittest.skipUnless(in_private_namespace(), "needs root for a private mount namespace")
class DryRunForeseesRefusalsTest(unittest.TestCase):
    def test_the_dry_run_reports_what_apply_meets(self):
        for case in CASES:
            with self.subTest(case.__name__):
                base = tempfile.mkdtemp(prefix="dove-rename-dry-")
                subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755", "tmpfs", base],
                               check=True)
                self.addCleanup(subprocess.run, ["umount", "-R", base])
                os.chown(base, NOBODY, NOBODY)
                args, problem = case(base)
                dry = run(args, base)
                applied = run(["--apply", *args], base)
                self.assertEqual(dry.stderr.decode(), applied.stderr.decode())
                self.assertEqual(dry.stdout.decode().splitlines()[:-1],
                                 applied.stdout.decode().splitlines()[:-1])
                self.assertEqual((dry.returncode, applied.returncode), (1, 1))
                self.assertIn(f"tovalin-rename: {problem}\n", applied.stderr.decode())


if __name__ == "__main__":
    if os.geteuid() == 0 and not in_private_namespace():
        os.environ["DOVE_RENAME_NAMESPACE"] = "1"
        os.execvp("unshare", ["unshare", "-m", "--propagation", "private", sys.executable,
                              *sys.argv])
    unittest.main(verbosity=2)
