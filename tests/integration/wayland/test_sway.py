#!/usr/bin/env python3
"""The program on a real sway (headless, with XWayland) as a user runs it there: a Wayland
window (foot) has the focus, another application puts text on the Wayland clipboard with
wl-copy, `tovalin-dove --convert` converts it, and wl-paste reads the result the moment the
command returns. The program binds the key in the running sway itself, naming the keysym the
physical key sends on the session's keymap, and says once how to keep that binding in sway's
configuration; a virtual keyboard with the default keymap presses the physical key.
`tovalin-dove --undo` puts back what the last conversion read while the clipboard still holds
what it wrote."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.dirname(HERE)]  # wayland_session and harness
from harness import Dove, SessionBus, wait_until  # noqa: E402
from notification_monitor import NotificationMonitor  # noqa: E402
from wayland_session import (Sway, WaylandClipboard, X11Windows,  # noqa: E402
                             enter_private_namespace, run)

enter_private_namespace(needs=("sway", "Xwayland", "foot", "wl-copy", "wl-paste",
                               "xdotool", "dbus-daemon", "dbus-monitor"))

BINARY = os.environ["TOVALIN_DOVE"]
# On the default keymap the physical key F14 sends XF86Launch5, never F14.
BINDSYM = "bindsym Mod4+XF86Launch5 exec tovalin-dove --convert"
HINT = "add this line to your sway configuration"
# evdev codes, as a keyboard sends them.
SUPER, F14, CTRL, F9 = 125, 184, 29, 67
TAB, SPACE, HOME, DOWN, RETURN, LEFT_SHIFT = 15, 57, 102, 108, 28, 42
LEFT_ALT, C = 56, 46
PREFERENCES = "Tovalin Dove - Preferences"
# The default keymap with F13 .. F20 sending F13 .. F20, as on some layouts and keyboards.
FUNCTION_KEYS_AS_NAMED = """xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols {
        include "pc+us+inet(evdev)"
""" + "".join(f"        replace key <FK{n}> {{ [ F{n} ] }};\n" for n in range(13, 21)) + """    };
};
"""
DECOMPOSED = "e\u0301 A\u030A \u212B \uF900 \u304B\u3099"
COMPOSED = "\u00E9 \u00C5 \u212B \uF900 \u304C"


class SwaySession:
    """sway with foot focused and a private session bus; `tovalin-dove` is in the PATH that
    sway's bindings run with. `portals`: the bus can start the installed desktop portals."""

    def __init__(self, test, portals=False):
        self.test = test
        folder = tempfile.mkdtemp(prefix="bin-")
        os.symlink(BINARY, os.path.join(folder, "tovalin-dove"))
        self.bus = SessionBus(services=portals)
        test.addCleanup(self.bus.stop)
        env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"],
                   DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        # foot runs a command of its own: the test's user (nobody) has no login shell, and
        # without $SHELL foot would start nologin and close at once.
        self.sway = Sway(["exec foot sleep infinity"], env=env)
        test.addCleanup(self.sway.stop)
        if portals:
            # As a sway session's start-up does, so that the portals find the compositor.
            self.bus.update_activation_environment(
                WAYLAND_DISPLAY=self.sway.wayland_display, DISPLAY=self.sway.display,
                XDG_RUNTIME_DIR=os.environ["XDG_RUNTIME_DIR"], SWAYSOCK=self.sway.swaysock)
        self.env = self.sway.env()
        # What the first start asks a notification daemon to show.
        self.notifications = NotificationMonitor(self.env)
        test.addCleanup(self.notifications.stop)
        self.clipboard = WaylandClipboard(self.env)
        self.x11 = X11Windows(self.env)
        self.keyboard = None
        if not wait_until(self.foot_focused, timeout=30):
            raise RuntimeError(f"foot did not get the focus: {self.sway.windows()}\n"
                               + self.sway.process.output())

    def foot_focused(self):
        focused = self.sway.focused()
        return focused is not None and focused[0] == "foot" and focused[3] == "xdg_shell"

    def focus_foot(self):
        self.sway.msg("[app_id=foot] focus")
        return wait_until(self.foot_focused, timeout=10)

    def program_windows(self):
        return [w for w in self.sway.windows() if w[3] == "xwayland"]

    def dove(self, config_home=None, env=None):
        dove = Dove(env or self.env, config_home=config_home).start()
        self.test.addCleanup(dove.stop)
        return dove


    def press(self, *codes):
        """Presses the keys (evdev codes) on a keyboard with the default keymap, then lets them
        go, as a person does on a real keyboard."""
        self.type_chords(codes)

    def type_chords(self, *chords):
        """Each chord (evdev codes pressed together) in turn, on one keyboard that stays on the
        seat from the first chord on, as a real one does: XWayland's clients see no keymap
        change between the keys."""
        if self.keyboard is None:
            self.keyboard = subprocess.Popen([os.environ["VIRTUAL_KEYBOARD"], "--hold"],
                                             env=self.env, stdin=subprocess.PIPE,
                                             stdout=subprocess.PIPE)
            self.test.addCleanup(self.keyboard.wait, 10)
            self.test.addCleanup(self.keyboard.stdout.close)
            self.test.addCleanup(self.keyboard.stdin.close)
            if self.keyboard.stdout.readline().strip() != b"ready":
                raise RuntimeError("no virtual keyboard on sway")
        line = " ".join("+".join(map(str, c)) for c in chords) + "\n"
        self.keyboard.stdin.write(line.encode())
        self.keyboard.stdin.flush()
        if self.keyboard.stdout.readline().strip() != b"ok":
            raise RuntimeError(f"the keys {line.strip()} were not typed")

    def converts_on(self, *keys, expected=True):
        """Whether pressing `keys` with foot focused converts the clipboard: waits for the
        conversion where one is `expected`, a while longer where none is."""
        self.clipboard.put(DECOMPOSED)
        if not self.focus_foot():
            raise RuntimeError(f"foot did not get the focus: {self.sway.windows()}")
        self.press(*keys)
        converted = wait_until(lambda: self.clipboard.get() == COMPOSED,
                               timeout=30 if expected else 3)
        if not self.foot_focused():
            raise RuntimeError(f"the key took the focus from foot: {self.sway.windows()}")
        return converted

    def answer_program_windows(self):
        """Closes the program's windows, also one that was still being mapped at the first
        try (sway's kill takes only the windows it holds by then)."""
        def closed():
            self.sway.msg("[shell=xwayland] kill", check=False)
            return not self.program_windows()
        return wait_until(closed, timeout=10, interval=0.5)


class SwayTest(unittest.TestCase):
    def session(self, portals=False):
        return SwaySession(self, portals)

    def first_start_message(self, session):
        """The first start's one notification, said only once the hint is answered (here, or
        by the caller when no window of the program is left)."""
        if session.program_windows():
            self.assertEqual(session.notifications.notifications(), [], "beside the hint")
            self.assertTrue(session.answer_program_windows())
        self.assertTrue(wait_until(session.notifications.notifications, timeout=20),
                        "no notification after the hint")
        shown = session.notifications.notifications()
        self.assertEqual(len(shown), 1, shown)
        self.assertIn("no F14 key", shown[0])
        return shown[0]

    def wait_for_hint(self, session, dove):
        self.assertTrue(wait_until(lambda: BINDSYM in dove.output(), timeout=60),
                        "no hint:\n" + dove.output())
        self.assertTrue(wait_until(lambda: session.program_windows(), timeout=20),
                        "the hint's window did not appear")
        self.assertTrue(os.path.exists(dove.hint_marker))

    def convert_with_foot_focused(self, session, dove, text):
        if text is None:
            run(["wl-copy", "--clear"], session.env).check_returncode()
            self.assertTrue(wait_until(lambda: session.clipboard.get() == "", timeout=10))
        else:
            session.clipboard.put(text)
        self.assertTrue(session.focus_foot(), session.sway.windows())
        return dove.convert()

    def test_convert_with_a_wayland_window_focused(self):
        session = self.session()
        dove = session.dove()
        self.wait_for_hint(session, dove)

        rows = [
            # name, clipboard before, exit status, clipboard after
            ("composes, protected characters kept", DECOMPOSED, 0, COMPOSED),
            ("no text on the clipboard", None, 6, ""),
            ("already NFC", COMPOSED, 0, COMPOSED),
        ]
        for name, before, status, after in rows:
            with self.subTest(name):
                r = self.convert_with_foot_focused(session, dove, before)
                self.assertEqual(r.returncode, status, r.stderr)
                # The result is there the moment the command returns.
                self.assertEqual(session.clipboard.get(), after)
                self.assertEqual(r.stderr == b"", status == 0, r.stderr)
                self.assertTrue(session.foot_focused(), session.sway.windows())

        # The program serves what it wrote in every text type; STRING is Latin-1.
        types = session.clipboard.types()
        for mime in ("text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING"):
            self.assertIn(mime, types)
        latin1 = run(["wl-paste", "-n", "-t", "STRING"], session.env).stdout
        self.assertEqual(latin1, "\u00E9 \u00C5 ? ? ?".encode("latin-1"))

        # Text offered only as Latin-1 (STRING) is read as such. (wl-copy --type STRING would
        # offer the bytes under the UTF-8 types too, where they are not UTF-8: refused.)
        latin1_file = os.path.join(tempfile.mkdtemp(prefix="latin1-"), "text")
        with open(latin1_file, "wb") as f:
            f.write("caf\u00E9 na\u00EFve".encode("latin-1"))
        owner = subprocess.Popen([os.environ["CLIPBOARD_OWNER"], "serve", latin1_file, "STRING"],
                                 env=session.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(owner.wait, 10)
        self.addCleanup(owner.stdout.close)
        self.addCleanup(owner.stdin.close)
        self.assertEqual(owner.stdout.readline().strip(), b"owner")
        r = dove.convert()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(session.clipboard.get(), "caf\u00E9 na\u00EFve")

        # No fade can show on XWayland: a small sign does, without taking the focus, and goes.
        session.clipboard.put(DECOMPOSED)
        self.assertEqual(dove.convert().returncode, 0)
        self.assertTrue(wait_until(session.x11.indicator, timeout=5), "no sign of the conversion")
        self.assertTrue(session.foot_focused())
        self.assertTrue(wait_until(lambda: not session.x11.indicator(), timeout=10),
                        "the sign stayed")

    def test_leftover_mark_shows_the_alert_and_keeps_the_clipboard(self):
        session = self.session()
        dove = session.dove()
        self.wait_for_hint(session, dove)
        session.sway.msg("[shell=xwayland] kill", check=False)  # the hint, answered
        self.assertTrue(wait_until(lambda: not session.program_windows(), timeout=10))

        r = self.convert_with_foot_focused(session, dove, "q\u0301")
        self.assertEqual(r.returncode, 3, r.stderr)
        self.assertIn(b"left as it was", r.stderr)
        self.assertEqual(r.stderr.count(b"\n"), 1, r.stderr)
        self.assertEqual(session.clipboard.get(), "q\u0301")
        self.assertTrue(wait_until(lambda: session.program_windows(), timeout=10), "no alert")
        # While the alert is up, it is the answer to another request too.
        again = dove.convert()
        self.assertEqual(again.returncode, 3, again.stderr)
        self.assertIn(b"alert is open", again.stderr)

        session.sway.msg("[shell=xwayland] kill", check=False)  # the alert, answered
        self.assertTrue(wait_until(lambda: not session.program_windows(), timeout=10))
        r = self.convert_with_foot_focused(session, dove, DECOMPOSED)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(session.clipboard.get(), COMPOSED)

    def test_undo_the_last_conversion(self):
        session = self.session()
        dove = session.dove()
        self.wait_for_hint(session, dove)
        self.assertTrue(session.answer_program_windows())  # the hint, answered
        newer = "copied after the conversion"
        rows = [
            # name, steps after DECOMPOSED is copied, exit status of --undo, clipboard after
            ("nothing to undo", [], 11, DECOMPOSED),
            ("puts back the bytes read", ["convert"], 0, DECOMPOSED),
            ("an undo is not undone", [], 11, DECOMPOSED),
            ("a later copy by another client stays", ["convert", "copy"], 9, newer),
        ]
        for name, steps, status, after in rows:
            with self.subTest(name):
                if name != "an undo is not undone":
                    session.clipboard.put(DECOMPOSED)
                for step in steps:
                    if step == "convert":
                        r = self.convert_with_foot_focused(session, dove, DECOMPOSED)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        self.assertEqual(session.clipboard.get(), COMPOSED)
                    else:
                        session.clipboard.put(newer)
                r = subprocess.run([BINARY, "--undo"], env=dove.env, capture_output=True,
                                   timeout=150)
                self.assertEqual(r.returncode, status, r.stderr)
                # The text is there, byte for byte, the moment the command returns.
                self.assertEqual(run(["wl-paste", "-n"], session.env).stdout, after.encode())
                if status == 9:
                    self.assertIn(b"has changed since the last conversion", r.stderr)
                    # The running copy says so too, in its error alert.
                    self.assertTrue(wait_until(session.program_windows, timeout=10))
                    self.assertTrue(session.answer_program_windows())

    def test_the_physical_key_converts(self):
        session = self.session()
        dove = session.dove()
        self.wait_for_hint(session, dove)
        self.assertIn("sway converts the clipboard on Super+F14 now: " + BINDSYM, dove.output())
        message = self.first_start_message(session)
        self.assertIn("press Super+F14", message)
        self.assertNotIn("X11 window", message)

        rows = [
            # name, keys pressed (evdev codes), converts
            ("Super+F14", (SUPER, F14), True),
            ("F14 alone is not the combination", (F14,), False),
            ("Super+F13 is another key", (SUPER, F14 - 1), False),
        ]
        for name, keys, converts in rows:
            with self.subTest(name):
                self.assertEqual(session.converts_on(*keys, expected=converts), converts,
                                 session.clipboard.get())

    def test_save_moves_the_binding_to_the_new_key(self):
        session = self.session()
        dove = session.dove()
        self.wait_for_hint(session, dove)
        self.assertTrue(session.answer_program_windows())
        session.press(LEFT_SHIFT)  # the keyboard is on the seat before the window opens
        opened = run([BINARY, "--preferences"], dove.env)
        self.assertEqual(opened.returncode, 0, opened.stderr)
        self.assertTrue(wait_until(lambda: any(w[1] == PREFERENCES
                                               for w in session.program_windows()), timeout=20))
        session.sway.msg(f'[title="{PREFERENCES}"] focus')
        self.assertTrue(wait_until(lambda: (session.sway.focused() or [None, None])[1] ==
                                   PREFERENCES, timeout=20), session.sway.windows())
        # The focus starts on Super; Tab goes on to Alt, Ctrl, Shift, the key. Super off, Ctrl
        # on, F9, and Return saves.
        session.type_chords((SPACE,), (TAB,), (TAB,), (SPACE,), (TAB,), (TAB,), (HOME,),
                            *[(DOWN,)] * 8, (RETURN,))
        self.assertTrue(wait_until(lambda: not session.program_windows(), timeout=20),
                        session.sway.windows())
        self.assertTrue(wait_until(lambda: "on Ctrl+F9 now: bindsym Ctrl+F9 exec" in
                                   dove.output(), timeout=20), dove.output())

        self.assertTrue(session.converts_on(CTRL, F9), session.clipboard.get())
        self.assertFalse(session.converts_on(SUPER, F14, expected=False),
                         session.clipboard.get())

    def test_the_binding_names_what_the_seat_keyboard_sends(self):
        # A keyboard whose F14 sends F14: the program asks sway for the seat's keymap and binds
        # the name that keymap gives.
        session = self.session()
        keymap = os.path.join(tempfile.mkdtemp(prefix="keymap-"), "keymap.xkb")
        with open(keymap, "w") as f:
            f.write(FUNCTION_KEYS_AS_NAMED)
        keyboard = subprocess.Popen([os.environ["VIRTUAL_KEYBOARD"], "--keymap", keymap,
                                     "--hold"], env=session.env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE)
        self.addCleanup(keyboard.wait, 10)
        self.addCleanup(keyboard.stdout.close)
        self.addCleanup(keyboard.stdin.close)
        self.assertEqual(keyboard.stdout.readline().strip(), b"ready")
        dove = session.dove()
        self.assertTrue(wait_until(lambda: "bindsym Mod4+F14 exec" in dove.output(), timeout=60),
                        dove.output())
        self.assertNotIn("XF86Launch5", dove.output())
        self.assertNotIn("No keymap from the Wayland compositor", dove.output())

    def test_the_hinted_line_in_the_configuration_converts(self):
        # A sway the program cannot reach (no SWAYSOCK) gets no binding from it, only the
        # hint; the line, as the hint gives it, in sway's configuration binds the key. The
        # hint's Copy to Clipboard puts the line where Wayland applications paste from.
        session = self.session()
        session.press(LEFT_SHIFT)  # the keyboard is on the seat before the window opens
        env = dict(session.env, XDG_CURRENT_DESKTOP="sway")
        del env["SWAYSOCK"]
        dove = session.dove(env=env)
        self.wait_for_hint(session, dove)
        self.assertIn("Could not bind Super+F14 in the running sway", dove.output())
        self.assertIn("reload it", dove.output())
        line = next(ln.strip() for ln in dove.output().splitlines() if ln.startswith("bindsym"))
        self.assertEqual(line, BINDSYM)
        session.clipboard.put(DECOMPOSED)
        session.sway.msg("[shell=xwayland] focus")
        self.assertTrue(wait_until(lambda: (session.sway.focused() or [None] * 4)[3] ==
                                   "xwayland", timeout=20), session.sway.windows())
        self.assertEqual(session.notifications.notifications(), [], "beside the hint")
        session.type_chords((LEFT_ALT, C))  # the button's mnemonic, which closes the hint
        self.assertTrue(wait_until(lambda: session.clipboard.get() == line, timeout=20),
                        session.clipboard.get())
        # sway has no binding yet: the first start's message says where the key works.
        message = self.first_start_message(session)
        self.assertIn("no shortcut for Super+F14", message)
        self.assertIn("only while an X11 window is active", message)
        self.assertNotIn("press Super+F14", message)
        session.sway.msg(*line.split())  # as a reload of the configuration would

        self.assertTrue(session.converts_on(SUPER, F14), session.clipboard.get())

    def test_the_hint_comes_once(self):
        session = self.session()
        first = session.dove()
        self.wait_for_hint(session, first)
        status, output = first.stop()
        self.assertEqual(status, 0, output)
        self.assertEqual(output.count(HINT), 1, output)
        session.sway.msg("[shell=xwayland] kill", check=False)

        second = session.dove(config_home=first.config_home)
        session.clipboard.put(DECOMPOSED)
        self.assertEqual(second.convert().returncode, 0)  # started and working
        self.assertEqual(session.clipboard.get(), COMPOSED)
        self.assertEqual(session.program_windows(), [])
        status, output = second.stop()
        self.assertEqual(status, 0, output)
        self.assertNotIn(HINT, output)
        # sway forgets bindings made over its IPC when it restarts: the program binds at every
        # start.
        self.assertIn("sway converts the clipboard on Super+F14 now", output)

    def test_installed_portals_that_cannot_bind_end_in_the_hint(self):
        # xdg-desktop-portal falls back to whatever backend is installed (here KDE's), which
        # answers GlobalShortcuts on sway and then does not bind.
        session = self.session(portals=True)
        dove = session.dove()
        self.wait_for_hint(session, dove)
        self.assertIn("global shortcuts give no hot key Super+F14", dove.output())
        r = self.convert_with_foot_focused(session, dove, DECOMPOSED)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(session.clipboard.get(), COMPOSED)


if __name__ == "__main__":
    unittest.main(verbosity=2)
