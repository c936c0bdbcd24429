#!/usr/bin/env python3
"""The menus on a real X server, in Japanese: a window holding the shared menu bar and a text
field (Edit's items follow a selection made with the keys), the tray
icon (trayer provides the tray) and its menu, the About box, shortcuts pressed with xdotool.
Screenshots of the open Edit menu, the About box and the tray menu are left in the working
directory for a person to look at."""
import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import XServer, wait_until  # noqa: E402

PROBE = os.environ["TOVALIN_MENUS_PROBE"]
VERSION = os.environ["TOVALIN_VERSION"]
JAPANESE = {"LANGUAGE": "ja", "LANG": "ja_JP.UTF-8", "QT_QPA_PLATFORM": "xcb",
            # Leak reports from the X and font libraries at exit are not ours.
            "ASAN_OPTIONS": "detect_leaks=0"}


def about_boxes(x):
    # xdotool matches names against the Latin-1 WM_NAME; the full title is in _NET_WM_NAME.
    return [w for w in x.windows(name="^Tovalin Dove")
            if x.window_name(w).startswith("Tovalin Dove について")]


class Probe:
    def __init__(self, x):
        self.x = x
        self.process = subprocess.Popen([PROBE], env=x.env(**JAPANESE), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def next(self):
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("the probe ended")
        return json.loads(line)

    def event(self, name):
        while True:
            message = self.next()
            if message.get("event") == name:
                return message

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        while True:
            message = self.next()
            if message.get("reply") == command:
                return message

    def popup(self):
        return self.ask("popup")["menu"]

    def click(self, name):
        x, y = self.ask("where")["places"][name]
        self.x.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def quit(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.flush()
        return self.process.wait(20)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class MenusTest(unittest.TestCase):
    def test_no_tray_means_no_tray_icon(self):
        with XServer() as x:
            probe = Probe(x)
            try:
                ready = probe.event("ready")
                self.assertFalse(ready["tray"])
                self.assertEqual(probe.quit(), 0)
            finally:
                probe.kill()

    def test_japanese_menus_tray_about_and_shortcuts(self):
        with XServer() as x:
            tray = subprocess.Popen(["trayer", "--edge", "top", "--align", "right",
                                     "--widthtype", "request", "--height", "32"],
                                    env=x.env(), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            probe = None
            try:
                self.assertTrue(wait_until(lambda: x.run("xdotool", "search", "--class",
                                                         "trayer", check=False).stdout))
                probe = Probe(x)
                ready = probe.event("ready")
                self.assertEqual(ready["language"], "ja")
                self.assertEqual(ready["titles"],
                                 ["ファイル(&F)", "編集(&E)", "ウインドウ(&W)", "ヘルプ(&H)"])
                self.assertTrue(ready["tray"])
                window = ready["window"]
                self.assertTrue(wait_until(lambda: window in x.windows(name="menus probe")))

                # The Edit menu, opened with the mouse: validated against the focused field.
                probe.click("EditMenu")
                self.assertTrue(wait_until(lambda: probe.popup() == "EditMenu"))
                items = probe.ask("items")["items"]
                self.assertTrue(items["EditUndo"])  # the field implements undo:
                self.assertFalse(items["EditRedo"])  # ... but has no undo manager
                self.assertTrue(items["EditSelectAll"])
                self.assertTrue(items["FileClose"])  # the window has a close button
                self.assertTrue(items["WindowMinimize"])
                x.run("import", "-window", "root", "menus-ja-edit-menu.png")
                x.key("Escape")
                self.assertTrue(wait_until(lambda: probe.popup() == ""))

                # Nothing selected in the field and nothing on the clipboard: Cut, Copy,
                # Paste and Delete have nothing to act on.
                probe.click("EditMenu")
                self.assertTrue(wait_until(lambda: probe.popup() == "EditMenu"))
                items = probe.ask("items")["items"]
                self.assertEqual({k: items[k] for k in ("EditCut", "EditCopy", "EditPaste",
                                                        "EditClear")},
                                 {"EditCut": False, "EditCopy": False, "EditPaste": False,
                                  "EditClear": False})
                x.key("Escape")
                self.assertTrue(wait_until(lambda: probe.popup() == ""))

                # The field's text selected and copied from the keyboard, then deleted from
                # the menu: the items follow each step, read through the menu as it opens.
                def open_edit_menu():
                    probe.click("EditMenu")
                    self.assertTrue(wait_until(lambda: probe.popup() == "EditMenu"))
                    items = probe.ask("items")["items"]
                    return {k: items[k] for k in ("EditCut", "EditCopy", "EditPaste",
                                                  "EditClear")}
                fx, fy = probe.ask("field")["place"]
                x.run("xdotool", "mousemove", str(fx), str(fy), "click", "1")
                self.assertTrue(wait_until(lambda: probe.ask("field")["focus"]))
                x.key("End", "shift+Home")
                self.assertTrue(wait_until(lambda: probe.ask("field")["selected"] == "テキスト"))
                x.key("ctrl+c")
                self.assertTrue(wait_until(lambda: x.clipboard() == "テキスト"))
                self.assertEqual(open_edit_menu(), {"EditCut": True, "EditCopy": True,
                                                    "EditPaste": True, "EditClear": True})
                probe.click("EditClear")
                self.assertTrue(wait_until(lambda: probe.ask("field")["text"] == ""))
                self.assertEqual(open_edit_menu(), {"EditCut": False, "EditCopy": False,
                                                    "EditPaste": True, "EditClear": False})
                x.key("Escape")
                self.assertTrue(wait_until(lambda: probe.popup() == ""))

                # Help holds the manual and About.
                probe.click("HelpMenu")
                self.assertTrue(wait_until(lambda: probe.popup() == "HelpMenu"))
                self.assertEqual(probe.ask("popup")["items"], ["HelpManual", "HelpAbout"])
                probe.click("HelpAbout")
                probe.event("about")
                self.assertTrue(wait_until(lambda: about_boxes(x)))
                x.key("Escape")
                self.assertTrue(wait_until(lambda: not about_boxes(x)))

                # About from the File menu: the registered handler opens the box.
                probe.click("FileMenu")
                self.assertTrue(wait_until(lambda: probe.popup() == "FileMenu"))
                probe.click("AppAbout")
                probe.event("about")
                self.assertTrue(wait_until(lambda: about_boxes(x)))
                x.run("import", "-window", "root", "menus-ja-about.png")
                # It names the program, its version, what it does and its licence, and links
                # to the web page and the manual page.
                about = probe.ask("about")["about"]
                for line in ("Tovalin Dove", VERSION,
                             "ホットキーを押すと、保護された文字はそのままに、クリップボードの"
                             "テキストを Unicode NFC に書き換えます。",
                             "ライセンス：GNU GPL バージョン 3 以降",
                             "ウェブページ：https://tovalin.org/dove/",
                             "マニュアル：tovalin-dove(1)、または端末で man tovalin-dove。"):
                    self.assertIn(line, about["text"].replace("\u00a0", " ")
                                  .replace("\u2011", "-").replace("\u2060", "")
                                  .replace("\u2068", "").replace("\u2069", ""))
                self.assertEqual(about["links"],
                                 ["https://tovalin.org/dove/", "man:tovalin-dove(1)"])
                self.assertTrue(about["linksByKeyboard"])
                x.key("Escape")
                self.assertTrue(wait_until(lambda: not about_boxes(x)))

                # Shortcuts pressed on the keyboard reach the window's menu bar.
                x.run("xdotool", "windowfocus", "--sync", window)
                x.key("ctrl+semicolon")
                probe.event("preferences")
                x.key("ctrl+w")
                closed = probe.event("closed")
                self.assertTrue(closed["barAlive"])
                self.assertTrue(closed["barParentless"])

                # The tray menu leads to the bar's About, Preferences... and Quit, and holds the
                # variation-sequence switch and Start at login; it shows no shortcut, since
                # none works while it is open.
                tx, ty = probe.ask("tray")["place"]
                x.run("xdotool", "mousemove", str(tx), str(ty), "click", "3")
                self.assertTrue(wait_until(lambda: probe.popup() == "TrayMenu"))
                popup = probe.ask("popup")
                self.assertEqual(popup["items"],
                                 ["AppAbout", "FilePreferences", "WriteVariationSequences", "ComposeEveryCopy",
                                  "StartAtLogin", "", "FileQuit"])
                self.assertEqual(set(popup["shortcuts"]), {""})
                x.run("import", "-window", "root", "menus-ja-tray-menu.png")
                probe.click("FileQuit")
                self.assertEqual(probe.process.wait(20), 0)
            finally:
                if probe:
                    probe.kill()
                tray.terminate()
                tray.wait(10)


if __name__ == "__main__":
    unittest.main()
