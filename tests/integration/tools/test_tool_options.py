#!/usr/bin/env python3
"""The options tovalin-nfc and tovalin-rename share, through both real binaries: the same
command line is accepted, answered or refused the same way by each; and each tool's --help
and manual page name the same options."""
import os
import re
import subprocess
import tempfile
import unittest

TOOLS = {"tovalin-nfc": os.environ["TOVALIN_NFC"], "tovalin-rename": os.environ["TOVALIN_RENAME"]}
VERSION = os.environ["TOVALIN_VERSION"]
MAN_DIR = os.environ["TOVALIN_MAN_DIR"]
OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z0-9-]*)")


def help_options(text):
    """The options the help's option list names: its lines that begin with an option."""
    return {m for line in text.splitlines() if re.match(r"\s+-", line)
            for m in OPTION.findall(line.split("  ", 2)[1] if line.startswith("  ") else line)}


def roff_text(source):
    """The characters of roff source as shown: "\\-" a hyphen, font changes dropped."""
    return re.sub(r"\\f[BIRP]", "", source).replace("\\-", "-")


def manual_options(source):
    """The options the manual page's OPTIONS section names in its tagged paragraphs."""
    section = source.split(".SH OPTIONS", 1)[1].split("\n.SH ", 1)[0]
    tags = re.findall(r"^\.TP\n(.*)$", section, re.MULTILINE)
    return {m for tag in tags for m in OPTION.findall(roff_text(tag))}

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

    def test_the_help_and_the_manual_page_name_the_same_options(self):
        for tool, binary in TOOLS.items():
            with self.subTest(tool=tool):
                shown = subprocess.run([binary, "--help"], capture_output=True, text=True,
                                       timeout=60).stdout
                with open(os.path.join(MAN_DIR, tool + ".1.in"), encoding="utf-8") as f:
                    manual = f.read()
                in_help, in_manual = help_options(shown), manual_options(manual)
                self.assertGreater(len(in_help), 4, shown)
                self.assertEqual(in_help, in_manual)
                # The synopses too: each option of the help's usage line is in the manual's.
                synopsis = manual.split(".SH SYNOPSIS", 1)[1].split("\n.SH ", 1)[0]
                usage = shown.split("\n\n", 1)[0]
                self.assertEqual(set(OPTION.findall(roff_text(synopsis))),
                                 set(OPTION.findall(usage)) - {"-h", "--help", "--version"})


if __name__ == "__main__":
    unittest.main(verbosity=2)
