#!/usr/bin/env python3
"""The options tovalin-nfc and tovalin-rename share, through both real binaries: the same
command line is accepted, answered or refused the same way by each."""
import os
import subprocess
import tempfile
import unittest

TOOLS = {"tovalin-nfc": os.environ["TOVALIN_NFC"], "tovalin-rename": os.environ["TOVALIN_RENAME"]}
VERSION = os.environ["TOVALIN_VERSION"]

# (arguments, exit status, what standard output or standard error holds). "{tool}" stands for
# the tool's name; the operand each tool needs to run is added after the arguments.
ROWS = [
    (["--form", "nfc"], 0, None),
    (["--form=nfkd"], 0, None),
    (["--form", "NFD"], 0, None),
    (["--form=Nfkc"], 0, None),
    (["--cjk-svs"], 0, None),
    (["--"], 0, None),
    (["-h"], 0, "Usage: {tool}"),
    (["--help"], 0, "Usage: {tool}"),
    (["--version"], 0, "{tool} " + VERSION + "\n"),
    (["--form", "nfx"], 2, "{tool}: unknown form 'nfx': use NFC, NFD, NFKC or NFKD\n"
                           "Try '{tool} --help'."),
    (["--form="], 2, "unknown form ''"),
    (["--cjk-svs", "--form", "NFD"], 2, "--cjk-svs works with protected NFC only"),
    (["--bogus"], 2, "{tool}: unknown option '--bogus'"),
    (["-x"], 2, "unknown option '-x'"),
]


class ToolOptionsTest(unittest.TestCase):
    def run_tool(self, tool, args, stdout=subprocess.PIPE):
        folder = tempfile.TemporaryDirectory(prefix="dove-options-")
        self.addCleanup(folder.cleanup)
        # tovalin-nfc reads standard input; tovalin-rename looks at an empty folder.
        operands = [folder.name] if tool == "tovalin-rename" else []
        return subprocess.run([TOOLS[tool], *args, *operands], input=b"e\xcc\x81",
                              stdout=stdout, stderr=subprocess.PIPE, timeout=120)

    def test_both_tools_read_the_shared_options_alike(self):
        for tool in TOOLS:
            for args, status, said in ROWS:
                with self.subTest(tool=tool, args=args):
                    r = self.run_tool(tool, args)
                    self.assertEqual(r.returncode, status, r.stderr)
                    if said is not None:
                        stream = r.stdout if status == 0 else r.stderr
                        self.assertIn(said.format(tool=tool), stream.decode())

    def test_a_form_option_without_its_name_is_refused(self):
        for tool, binary in TOOLS.items():
            with self.subTest(tool=tool):
                r = subprocess.run([binary, "--form"], stdin=subprocess.DEVNULL,
                                   capture_output=True, timeout=120)
                self.assertEqual(r.returncode, 2)
                self.assertIn(f"{tool}: --form needs a form name", r.stderr.decode())

    def test_help_and_version_that_cannot_be_written_fail(self):
        for tool in TOOLS:
            for args in (["--help"], ["--version"]):
                with self.subTest(tool=tool, args=args), open("/dev/full", "wb") as full:
                    r = self.run_tool(tool, args, stdout=full)
                    self.assertEqual(r.returncode, 2)
                    self.assertIn("cannot write the output: No space left on device",
                                  r.stderr.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
