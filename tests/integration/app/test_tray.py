#!/usr/bin/env python3
"""The tray and the notifications through the real program on Xvfb, with a real tray
(trayer) and a real notification daemon (dunst) on the test's own session bus, watched with
dbus-monitor: the first start's notification, "Convert the Clipboard Now", "Undo Last
Conversion" and "Notify after each conversion" switched on from the tray menu."""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import Dove, XServer, wait_until  # noqa: E402


@unittest.skipUnless(shutil.which("trayer") and shutil.which("dunst"), "needs trayer and dunst")
class TrayTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.started = []
        self.background(["trayer", "--edge", "top", "--align", "right", "--widthtype",
                         "request", "--height", "32"])
        self.assertTrue(wait_until(lambda: self.x.run("xdotool", "search", "--class", "trayer",
                                                      check=False).stdout))
        self.background(["dunst"])
        self.assertTrue(wait_until(lambda: self.owned("org.freedesktop.Notifications")))
        self.monitor_log = os.path.join(self.x.workdir, "monitor.log")
        log = open(self.monitor_log, "w")
        self.addCleanup(log.close)
        self.background(["dbus-monitor", "--session",
                         "type='method_call',interface='org.freedesktop.Notifications',"
                         "member='Notify'"], stdout=log)
        # Becoming a monitor, it loses its own name on the bus, and says so.
        self.assertTrue(wait_until(lambda: self.notified("member=NameLost")))

    def background(self, args, stdout=subprocess.DEVNULL):
        p = subprocess.Popen(args, env=self.x.env(), stdout=stdout, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (p.terminate(), p.wait(10)))
        return p

    def owned(self, name):
        r = self.x.run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                       "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                       f"string:{name}", check=False)
        return b"boolean true" in r.stdout

    def notified(self, text):
        """Whether dbus-monitor has logged `text`."""
        with open(self.monitor_log, encoding="utf-8", errors="replace") as f:
            return text in f.read()

    def tray_icon(self):
        """The program's window embedded in trayer: its small visible window."""
        for wid in self.x.windows():
            shell = self.x.run("xdotool", "getwindowgeometry", "--shell", wid).stdout.decode()
            geometry = dict(line.split("=") for line in shell.split())
            if int(geometry["WIDTH"]) <= 64 and int(geometry["HEIGHT"]) <= 64:
                return wid
        return None

    def tray_menu(self, downs, closes=True):
        """Opens the tray menu with a right click and chooses the item `downs` rows down (the
        keyboard passes over disabled items); `closes`: no window of the program stays."""
        icon = wait_until(self.tray_icon, timeout=15)
        self.assertTrue(icon, "no tray icon")
        before = set(self.x.windows())
        self.x.run("xdotool", "mousemove", "--window", icon, "5", "5", "click", "3")
        self.assertTrue(wait_until(lambda: set(self.x.windows()) - before, timeout=10),
                        "the tray menu did not open")
        time.sleep(0.3)
        self.x.key(*["Down"] * downs)
        self.x.key("Return")
        if closes:
            self.assertTrue(wait_until(lambda: set(self.x.windows()) <= before, timeout=10))

    def test_first_start_convert_now_and_notifications(self):
        dove = Dove(self.x)
        self.addCleanup(dove.__exit__, None, None, None)
        dove.start()
        # The first start names the hot key and where the settings are.
        self.assertTrue(wait_until(lambda: self.notified("Tovalin Dove is running"), timeout=15))
        self.assertTrue(self.notified("press Super+F14"))
        self.assertTrue(self.notified("menu of the tray icon"))
        self.assertTrue(self.notified("if your keyboard has no F14 key"))
        dove.stop()

        # Not on the next start; notifications after conversions off, as stored.
        with open(dove.pref_file, "w") as f:
            json.dump({"IsWarningCombiningCharacters": True, "IsWarningEmojiModifiers": True,
                       "FKey": "F14", "Modifiers": "command", "NotifyAfterConversion": False}, f)
        open(self.monitor_log, "w").close()
        dove.start()
        self.x.put_clipboard("e\u0301 A\u030A \u212B")
        self.tray_menu(downs=1)  # Convert the Clipboard Now
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00E9 \u00C5 \u212B",
                                   timeout=15))
        time.sleep(1)
        self.assertFalse(self.notified("Notify"), "notified without being asked to")

        # Notify after each conversion, switched on in the tray menu, is stored at once and
        # reports the next conversion.
        # Past Undo Last Conversion (enabled after that conversion), Write ... Variation
        # Sequences, Compose Every Copy and Start at login.
        self.tray_menu(downs=8)
        self.assertTrue(wait_until(lambda: json.load(open(dove.pref_file)).get(
            "NotifyAfterConversion") is True, timeout=10))
        self.x.put_clipboard("e\u0301 e\u0301 \uF900")
        self.tray_menu(downs=1)
        self.assertTrue(wait_until(lambda: self.notified("2 characters composed"), timeout=15))
        self.assertTrue(self.notified("1 protected character kept"))

    def test_undo_last_conversion(self):
        dove = Dove(self.x)
        self.addCleanup(dove.__exit__, None, None, None)
        dove.start()
        decomposed = "Cafe\u0301 \u304B\u3099"
        self.x.put_clipboard(decomposed)
        # Nothing to undo: the item is disabled, so the second row down is About.
        self.tray_menu(downs=2, closes=False)
        self.assertTrue(wait_until(lambda: self.x.windows(name="About Tovalin Dove"),
                                   timeout=10), "the disabled Undo was chosen")
        self.x.key("Escape")
        self.assertTrue(wait_until(lambda: not self.x.windows(name="About Tovalin Dove")))
        self.assertEqual(self.x.clipboard(), decomposed)

        self.tray_menu(downs=1)  # Convert the Clipboard Now
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "Caf\u00E9 \u304C",
                                   timeout=15))
        self.tray_menu(downs=2)  # Undo Last Conversion, enabled now
        self.assertTrue(wait_until(lambda: self.x.clipboard() == decomposed, timeout=15))
        self.assertFalse(self.x.windows(name="About Tovalin Dove"))

        # A copy made by another application after a conversion disables the item at once:
        # the program learns that it lost the clipboard.
        self.tray_menu(downs=1)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "Caf\u00E9 \u304C",
                                   timeout=15))
        self.x.put_clipboard("copied later")
        self.tray_menu(downs=2, closes=False)
        self.assertTrue(wait_until(lambda: self.x.windows(name="About Tovalin Dove"),
                                   timeout=10), "Undo stayed enabled after another copy")
        self.assertEqual(self.x.clipboard(), "copied later")


if __name__ == "__main__":
    unittest.main(verbosity=2)
