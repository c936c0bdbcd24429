#!/usr/bin/env python3
"""The caution alert through the real program under Xvfb, as a user meets it in English,
Japanese and Korean: a leftover mark held back, the alert naming it with its code point and
place, the clipboard unchanged; OK (Return) keeps it, Convert Anyway (reached with Tab) writes
the converted text. The alert's text is read the way a user copies it: Ctrl+C in the box."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

# "e" + U+0301 composes; the semi-voiced mark after か has nothing to compose with and stays,
# third in the converted text.
COPIED = "e\u0301\u304B\u309A!"
CONVERTED = "\u00E9\u304B\u309A!"

LANGUAGES = {
    "en": {
        "env": {"LANGUAGE": "en", "LANG": "C.UTF-8"},
        "lines": ["Warning from Tovalin", "Found in clipboard text.",
                  "The clipboard was left unchanged.", "\u2022 Combining Character detected.",
                  "    \u304B + U+309A (character 3)",
                  "OK keeps the clipboard as it is. Convert Anyway writes the converted text, "
                  "these characters included."],
        "buttons": ["OK", "Convert Anyway"],
    },
    "ja": {
        "env": {"LANGUAGE": "ja", "LANG": "ja_JP.UTF-8"},
        "lines": ["Tovalin \u304B\u3089\u306E\u8B66\u544A",
                  "\u30AF\u30EA\u30C3\u30D7\u30DC\u30FC\u30C9\u306F\u5909\u66F4\u3057\u3066"
                  "\u3044\u307E\u305B\u3093\u3002",
                  "\u2022 \u7D50\u5408\u6587\u5B57",
                  "    \u304B + U+309A\uFF083 \u6587\u5B57\u76EE\uFF09"],
        "buttons": ["\u3053\u306E\u307E\u307E\u5909\u63DB"],
    },
    "ko": {
        "env": {"LANGUAGE": "ko", "LANG": "ko_KR.UTF-8"},
        "lines": ["Tovalin \uACBD\uACE0",
                  "\uD074\uB9BD\uBCF4\uB4DC\uB294 \uBC14\uB00C\uC9C0 \uC54A\uC558\uC2B5\uB2C8"
                  "\uB2E4.",
                  "\u2022 \uACB0\uD569 \uBB38\uC790",
                  "    \u304B + U+309A (3\uBC88\uC9F8 \uBB38\uC790)"],
        "buttons": ["\uADF8\uB798\uB3C4 \uBCC0\uD658"],
    },
}


class CautionAlertTest(unittest.TestCase):
    def open_alert(self, x, dove):
        """Copies the text with the leftover mark and presses the hot key until the alert is
        up (the first presses may come before the key is registered); its window, focused."""
        x.put_clipboard(COPIED)

        def alert():
            x.key(SUPER_F14)
            return wait_until(x.windows, timeout=2)

        windows = wait_until(alert, timeout=20, interval=0)
        self.assertTrue(windows, "no alert appeared:\n" + dove.output())
        self.assertEqual(x.clipboard(), COPIED, "the clipboard changed under the alert")
        x.run("xdotool", "windowactivate", "--sync", windows[0], check=False)
        x.run("xdotool", "windowfocus", "--sync", windows[0])
        return windows[0]

    def test_alert_in_each_language(self):
        for language, expected in LANGUAGES.items():
            with self.subTest(language=language), XServer(bus_services=False) as x, \
                    Dove(x, env=expected["env"]) as dove:
                self.open_alert(x, dove)
                x.key("ctrl+c")
                self.assertTrue(wait_until(lambda: x.clipboard() != COPIED, timeout=10),
                                "Ctrl+C copied nothing")
                shown = x.clipboard().replace("&", "")
                for line in expected["lines"] + expected["buttons"]:
                    self.assertIn(line, shown)
                # Return answers OK: the alert goes and nothing is written.
                x.put_clipboard(COPIED)
                x.key("Return")
                self.assertTrue(wait_until(lambda: not x.windows(), timeout=10))
                self.assertFalse(wait_until(lambda: x.clipboard() != COPIED, timeout=1.5))

                # Tab leads from OK to Convert Anyway; Space presses it.
                self.open_alert(x, dove)
                x.key("Tab", "space")
                self.assertTrue(wait_until(lambda: x.clipboard() == CONVERTED, timeout=10),
                                "Convert Anyway wrote nothing")
                self.assertTrue(wait_until(lambda: not x.windows(), timeout=10))
                self.assertTrue(dove.alive())


if __name__ == "__main__":
    unittest.main(verbosity=2)
