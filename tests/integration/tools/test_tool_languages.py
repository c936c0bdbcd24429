#!/usr/bin/env python3
"""The tools' messages in the user's language, through both real binaries under the English,
Japanese and Korean locales: errors and summaries are translated, while the lines meant for
other programs (the findings of --check, the rename log) read the same in every language."""
import os
import subprocess
import tempfile
import unittest

TOOLS = {"tovalin-nfc": os.environ["TOVALIN_NFC"], "tovalin-rename": os.environ["TOVALIN_RENAME"]}
LOCALES = {
    "en": {"LANG": "C.UTF-8"},
    "ja": {"LANG": "ja_JP.UTF-8"},
    "ko": {"LC_MESSAGES": "ko_KR.UTF-8", "LANG": "C.UTF-8"},
}

# (tool, arguments with {dir} for a folder holding "plain.txt", "broken.txt" (not UTF-8), a
# symbolic link "link.txt" and "e\u0301.txt", exit status, which stream, the line by locale).
ROWS = [
    ("tovalin-nfc", ["--bogus"], 2, "stderr", {
        "en": "tovalin-nfc: unknown option '--bogus'\nTry 'tovalin-nfc --help'.\n",
        "ja": "tovalin-nfc: 不明なオプション '--bogus'\n"
              "'tovalin-nfc --help' で使い方を表示できます。\n",
        "ko": "tovalin-nfc: 알 수 없는 옵션 '--bogus'\n"
              "'tovalin-nfc --help'로 사용법을 볼 수 있습니다.\n",
    }),
    ("tovalin-nfc", ["{dir}/broken.txt"], 2, "stderr", {
        "en": "tovalin-nfc: {dir}/broken.txt: not valid UTF-8 at byte offset 1\n",
        "ja": "tovalin-nfc: {dir}/broken.txt: バイト位置 1 が正しい UTF-8 ではありません\n",
        "ko": "tovalin-nfc: {dir}/broken.txt: 바이트 위치 1이(가) 올바른 UTF-8이 아닙니다\n",
    }),
    ("tovalin-nfc", ["--in-place", "{dir}/link.txt"], 2, "stderr", {
        "en": "tovalin-nfc: {dir}/link.txt: a symbolic link; left as it is (name the file it "
              "points to)\n",
        "ja": "tovalin-nfc: {dir}/link.txt: シンボリックリンクなので、そのままにしました"
              "（リンク先のファイルを指定してください）\n",
        "ko": "tovalin-nfc: {dir}/link.txt: 심볼릭 링크이므로 그대로 두었습니다"
              "(링크가 가리키는 파일을 지정하세요)\n",
    }),
    ("tovalin-nfc", ["--max-findings", "x", "--check"], 2, "stderr", {
        "en": "tovalin-nfc: --max-findings needs a number, not 'x'\n"
              "Try 'tovalin-nfc --help'.\n",
        "ja": "tovalin-nfc: --max-findings には 'x' ではなく数値を指定してください\n"
              "'tovalin-nfc --help' で使い方を表示できます。\n",
        "ko": "tovalin-nfc: --max-findings에는 'x'이(가) 아니라 숫자를 지정해야 합니다\n"
              "'tovalin-nfc --help'로 사용법을 볼 수 있습니다.\n",
    }),
    ("tovalin-rename", ["--form", "nfx", "{dir}"], 2, "stderr", {
        "en": "tovalin-rename: unknown form 'nfx': use NFC, NFD, NFKC or NFKD\n"
              "Try 'tovalin-rename --help'.\n",
        "ja": "tovalin-rename: 不明な正規化形式 'nfx'：NFC、NFD、NFKC、NFKD のいずれかを"
              "指定してください\n'tovalin-rename --help' で使い方を表示できます。\n",
        "ko": "tovalin-rename: 알 수 없는 정규화 형식 'nfx': NFC, NFD, NFKC, NFKD 중 하나를 "
              "지정하세요\n'tovalin-rename --help'로 사용법을 볼 수 있습니다.\n",
    }),
    ("tovalin-rename", ["{dir}"], 0, "stderr", {
        "en": "tovalin-rename: the names inside the folders given were not looked at; "
              "-r (--recursive) renames them too\n",
        "ja": "tovalin-rename: 指定したフォルダの中の名前は見ていません。"
              "-r（--recursive）を付けると中の名前も変更します\n",
        "ko": "tovalin-rename: 지정한 폴더 안의 이름은 보지 않았습니다. "
              "-r(--recursive)을 붙이면 안의 이름도 바꿉니다\n",
    }),
    ("tovalin-rename", ["-r", "{dir}"], 0, "stdout", {
        "en": "{dir}/e\u0301.txt -> {dir}/\u00e9.txt  (U+0065 U+0301 \u2192 U+00E9)\n"
              "Dry run: 1 of 5 names would be renamed, 0 skipped, 0 would fail; nothing was "
              "changed (--apply renames).\n",
        "ja": "{dir}/e\u0301.txt -> {dir}/\u00e9.txt  (U+0065 U+0301 \u2192 U+00E9)\n"
              "試行：5 個の名前のうち 1 個を変更、0 個をスキップ、0 個が失敗するところです。"
              "何も変更していません（--apply で変更します）。\n",
        "ko": "{dir}/e\u0301.txt -> {dir}/\u00e9.txt  (U+0065 U+0301 \u2192 U+00E9)\n"
              "시험 실행: 이름 5개 중 1개를 바꾸고 0개를 건너뛰며 0개가 실패할 것입니다. "
              "아무것도 바꾸지 않았습니다(--apply로 바꿉니다).\n",
    }),
]


class ToolLanguagesTest(unittest.TestCase):
    def folder(self):
        folder = tempfile.TemporaryDirectory(prefix="dove-languages-")
        self.addCleanup(folder.cleanup)
        path = folder.name
        for name, data in (("plain.txt", b"plain\n"), ("broken.txt", b"a\xffb\n"),
                           ("e\u0301.txt", b"e\xcc\x81\n")):
            with open(os.path.join(path, name), "wb") as f:
                f.write(data)
        os.symlink("plain.txt", os.path.join(path, "link.txt"))
        return path

    def test_messages_in_each_language(self):
        for tool, args, status, stream, lines in ROWS:
            for language, locale in LOCALES.items():
                with self.subTest(tool=tool, args=args, language=language):
                    folder = self.folder()
                    env = {k: v for k, v in os.environ.items()
                           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
                    env.update(locale, ASAN_OPTIONS="detect_leaks=0")
                    r = subprocess.run([TOOLS[tool], *(a.format(dir=folder) for a in args)],
                                       env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                       timeout=60)
                    self.assertEqual(r.returncode, status, r.stderr.decode())
                    said = (r.stdout if stream == "stdout" else r.stderr).decode()
                    self.assertEqual(said, lines[language].format(dir=folder))

    def test_check_findings_read_the_same_in_every_language(self):
        folder = self.folder()
        path = os.path.join(folder, "e\u0301.txt")
        outputs = set()
        for language, locale in LOCALES.items():
            env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", **locale)
            r = subprocess.run([TOOLS["tovalin-nfc"], "--check", path], env=env,
                               capture_output=True, timeout=60)
            self.assertEqual(r.returncode, 1, language)
            outputs.add(r.stdout.decode())
        self.assertEqual(outputs, {f"{path}:1:1: not in NFC: U+0065 U+0301 \u2192 U+00E9\n"})


if __name__ == "__main__":
    unittest.main(verbosity=2)
