#!/usr/bin/env python3
"""One running copy per user, and the commands that talk to it, through the real binary."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]


class SingleInstanceTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def command(self, *args, **env):
        env = self.x.env(ASAN_OPTIONS="detect_leaks=0", **env)
        return subprocess.run([BINARY, *args], env=env, capture_output=True, timeout=30)

    def test_options_without_a_running_copy(self):
        # (--convert and --preferences start a copy: test_launchers.)
        r = self.command("--quit")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"Tovalin Dove is not running", r.stderr)
        r = self.command("--bogus")
        self.assertEqual(r.returncode, 2)
        self.assertIn(b"unknown option '--bogus'", r.stderr)
        self.assertIn(b"--convert", self.command("--help").stdout)
        self.assertEqual(self.command("-h").stdout, self.command("--help").stdout)
        self.assertEqual(self.command("--version").stdout, b"tovalin-dove 4.2.0\n")

    def test_the_commands_answer_in_the_users_language(self):
        japanese = {"LANGUAGE": "ja", "LANG": "ja_JP.UTF-8"}
        korean = {"LANGUAGE": "ko", "LANG": "ko_KR.UTF-8"}
        r = self.command("--quit", **korean)
        self.assertEqual((r.returncode, r.stderr.decode()),
                         (1, "tovalin-dove: Tovalin Dove가 실행되고 있지 않습니다.\n"))
        self.assertTrue(self.command("--help", **korean).stdout.decode().startswith(
            "사용법: tovalin-dove [--convert"))
        r = self.command("--bogus", **japanese)
        self.assertEqual((r.returncode, r.stderr.decode()),
                         (2, "tovalin-dove: 不明なオプション '--bogus'\n"
                             "'tovalin-dove --help' で使い方を表示できます。\n"))
        # The running copy's answer, with nothing on the clipboard.
        with Dove(self.x, env=japanese):
            r = self.command("--convert", **japanese)
            self.assertEqual((r.returncode, r.stderr.decode()),
                             (6, "tovalin-dove: クリップボードにテキストがないため、"
                                 "何も変換しませんでした。\n"))

    def test_convert_answers_in_the_callers_language(self):
        locales = {
            "en": {"LANGUAGE": "en", "LANG": "C.UTF-8"},
            "ja": {"LANGUAGE": "ja", "LANG": "ja_JP.UTF-8"},
            "ko": {"LANGUAGE": "ko", "LANG": "ko_KR.UTF-8"},
        }
        lines = {
            "en": {
                "no text": "The clipboard holds no text; nothing was converted.",
                "left": "The clipboard was left as it was: its text in NFC would still hold "
                        "combining marks (see the alert).",
                "alert open": "The caution alert is open; the clipboard was left as it was "
                              "(see the alert).",
            },
            "ja": {
                "no text": "クリップボードにテキストがないため、何も変換しませんでした。",
                "left": "NFC にしても結合文字が残るため、クリップボードはそのままにしました"
                        "（アラートを参照してください）。",
                "alert open": "注意のアラートが開いているため、クリップボードはそのままにしました"
                              "（アラートを参照してください）。",
            },
            "ko": {
                "no text": "클립보드에 텍스트가 없어 아무것도 변환하지 않았습니다.",
                "left": "NFC로 바꿔도 결합 문자가 남아 클립보드를 그대로 두었습니다"
                        "(알림을 확인하세요).",
                "alert open": "주의 알림이 열려 있어 클립보드를 그대로 두었습니다(알림을 확인하세요).",
            },
        }
        rows = [
            # the running copy's language, and the two callers' languages
            ("ja", "ko", "en"),
            ("ko", "ja", "en"),
            ("en", "ja", "ko"),
        ]
        # What is on the clipboard (None: as it was), who asks, the status, which line.
        steps = [
            ("image only", 0, 6, "no text"),
            (None, 1, 6, "no text"),
            ("q\u0301", 0, 3, "left"),
            (None, 1, 3, "alert open"),
            (None, 0, 3, "alert open"),
        ]
        for running, *callers in rows:
            with self.subTest(running=running), Dove(self.x, env=locales[running]):
                for clipboard, caller, status, line in steps:
                    if clipboard == "image only":
                        self.x.put_clipboard("not text", target="image/png")
                    elif clipboard:
                        self.x.put_clipboard(clipboard)
                    language = callers[caller]
                    r = self.command("--convert", **locales[language])
                    self.assertEqual((r.returncode, r.stderr.decode()),
                                     (status, f"tovalin-dove: {lines[language][line]}\n"),
                                     (running, language, line))
                # A caller that does not give its language reads the running copy's.
                r = self.x.run("dbus-send", "--session", "--print-reply",
                               "--dest=org.tovalin.Dove", "/org/tovalin/Dove",
                               "org.tovalin.Dove.Convert")
                self.assertIn(f'string "{lines[running]["alert open"]}"', r.stdout.decode())

    def test_second_start_and_commands_reach_the_running_copy(self):
        with Dove(self.x) as dove:
            self.assertTrue(dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
            # --convert takes the same path as the hot key.
            self.x.put_clipboard("A\u030A \u212B")
            self.assertEqual(self.command("--convert").returncode, 0)
            self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00C5 \u212B"))
            # A second start opens Preferences in the first copy and leaves.
            second = self.command()
            self.assertEqual(second.returncode, 0, second.stderr)
            self.assertTrue(wait_until(lambda: self.x.windows(name="Preferences"), timeout=10),
                            "no settings window appeared")
            # --quit ends the running copy cleanly.
            self.assertEqual(self.command("--quit").returncode, 0)
            self.assertTrue(wait_until(lambda: not dove.alive(), timeout=10))
            self.assertEqual(dove.process.returncode, 0)

    def test_dbus_forms_of_a_request_all_reach_the_running_copy(self):
        forms = {
            "method call, reply awaited": ["--print-reply"],
            "method call, no reply expected": ["--type=method_call"],
            "dbus-send's default (a signal to the name)": [],
        }
        with Dove(self.x) as dove:
            self.assertTrue(dove.convert_with([SUPER_F14], "e\u0301", "\u00E9"))
            for name, options in forms.items():
                with self.subTest(form=name):
                    self.x.put_clipboard("A\u030A")
                    self.x.run("dbus-send", "--session", *options, "--dest=org.tovalin.Dove",
                               "/org/tovalin/Dove", "org.tovalin.Dove.Convert")
                    self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00C5",
                                               timeout=15))

    def test_name_held_by_a_program_that_never_answers(self):
        holder = subprocess.Popen([os.environ["BUS_NAME_HOLDER"]], env=self.x.env(),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), b"holding")
        dove = Dove(self.x)
        self.addCleanup(dove.__exit__, None, None, None)
        dove.start(wait=False)
        # The user sees why it did not start once the call has timed out (3 s); a loaded
        # machine and a sanitizer build take several seconds more to get there.
        message = wait_until(lambda: self.x.windows(name="Tovalin Dove"), timeout=30)
        self.assertTrue(message, "no message appeared")
        self.x.run("xdotool", "windowfocus", "--sync", message[0], check=False)
        self.x.key("Return")
        self.assertTrue(wait_until(lambda: not dove.alive(), timeout=10))
        code, err = dove.stop()
        self.assertEqual(code, 1)
        self.assertIn("holds the name org.tovalin.Dove", err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
