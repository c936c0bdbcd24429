#!/usr/bin/env python3
"""The commands a launcher or a desktop shortcut runs, when Tovalin Dove is not running yet:
--convert and --preferences start it and then act, through the session bus's service file
where the bus has it, else by starting the program themselves."""
import configparser
import os
import signal
import subprocess
import sys
import tempfile
import shutil
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import SessionBus, XServer, wait_until  # noqa: E402

BINARY = os.environ["TOVALIN_DOVE"]
# The desktop entry and bus service file as the build configured them.
DATA_DIR = os.environ["DATA_DIR"]
TITLE = "Tovalin Dove - Preferences"


def desktop_entry():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(DATA_DIR, "org.tovalin.Dove.desktop"), encoding="utf-8")
    return entry["Desktop Entry"]


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.x = XServer().__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)
        self.config_home = tempfile.mkdtemp(prefix="dove-config-")
        self.addCleanup(shutil.rmtree, self.config_home, ignore_errors=True)
        self.started = []
        self.addCleanup(self.stop_started)

    def session_env(self):
        """What the user's session passes to programs it starts."""
        return self.x.env(XDG_CONFIG_HOME=self.config_home, LANGUAGE="en", LANG="C.UTF-8",
                          QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0")

    def use_bus(self, service_dirs):
        bus = SessionBus(service_dirs=service_dirs, env=self.session_env()).__enter__()
        self.x.use_bus(bus)

    def command(self, *args, env=None):
        return subprocess.run([BINARY, *args], env=env or self.session_env(),
                              capture_output=True, timeout=120)

    def running_pid(self):
        pid = self.x.bus.owner_pid()
        if pid and pid not in self.started:
            self.started.append(pid)
        return pid

    def stop_started(self):
        for pid in self.started:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass

    def quit_running(self):
        pid = self.running_pid()
        self.assertTrue(pid)
        r = self.command("--quit")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(wait_until(lambda: self.x.bus.owner_pid() is None, timeout=20))
        self.assertTrue(wait_until(lambda: not os.path.exists(f"/proc/{pid}"), timeout=20))

    @staticmethod
    def started_by_bus(pid):
        with open(f"/proc/{pid}/environ", "rb") as f:
            return b"DBUS_STARTER_BUS_TYPE=" in f.read()

    def preferences_window(self):
        windows = wait_until(lambda: self.x.windows(name=TITLE), timeout=30)
        self.assertTrue(windows, "Preferences did not open")
        return windows[0]

    def test_commands_start_the_program_where_the_bus_cannot(self):
        self.use_bus(service_dirs=[])
        self.assertIsNone(self.x.bus.owner_pid())

        # --convert starts Tovalin Dove and converts what is on the clipboard now.
        self.x.put_clipboard("e\u0301")
        r = self.command("--convert")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00E9", timeout=30))
        pid = self.running_pid()
        self.assertTrue(pid)
        self.assertFalse(self.started_by_bus(pid))
        # The running copy answers the next command itself: no second copy.
        self.x.put_clipboard("A\u030A")
        self.assertEqual(self.command("--convert").returncode, 0)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00C5", timeout=30))
        self.assertEqual(self.x.bus.owner_pid(), pid)
        self.quit_running()

        # --preferences starts it and opens Preferences, whose windows the desktop entry's
        # StartupWMClass names.
        r = self.command("--preferences")
        self.assertEqual(r.returncode, 0, r.stderr)
        window = self.preferences_window()
        self.running_pid()
        wm_class = self.x.run("xprop", "-id", window, "WM_CLASS").stdout.decode()
        self.assertIn(f'"{desktop_entry()["StartupWMClass"]}"', wm_class.split("=")[1].split(",")[-1])
        self.quit_running()

    def test_the_bus_starts_the_program(self):
        services = tempfile.mkdtemp(prefix="dove-services-")
        self.addCleanup(shutil.rmtree, services, ignore_errors=True)
        with open(os.path.join(DATA_DIR, "org.tovalin.Dove.service.in")) as f:
            service = f.read().replace("@TOVALIN_BINDIR@", os.path.dirname(BINARY))
        with open(os.path.join(services, "org.tovalin.Dove.service"), "w") as f:
            f.write(service)
        self.use_bus(service_dirs=[services])

        # Any client's call starts the program through the bus.
        self.x.put_clipboard("e\u0301")
        r = self.x.run("dbus-send", "--session", "--print-reply", "--reply-timeout=120000",
                       "--dest=org.tovalin.Dove", "/org/tovalin/Dove", "org.tovalin.Dove.Convert",
                       timeout=130)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(wait_until(lambda: self.x.clipboard() == "\u00E9", timeout=30))
        self.assertTrue(self.started_by_bus(self.running_pid()))
        self.quit_running()

        # So does the launcher's Preferences action.
        r = self.command("--preferences")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.preferences_window()
        self.assertTrue(self.started_by_bus(self.running_pid()))
        self.quit_running()

    def test_a_program_that_cannot_start_is_reported(self):
        self.use_bus(service_dirs=[])
        # No X server answers on this display, so the started copy ends at once.
        env = dict(self.session_env(), DISPLAY=":65000")
        r = self.command("--preferences", env=env)
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"could not be started", r.stderr)
        self.assertIsNone(self.x.bus.owner_pid())
        # --quit never starts anything.
        r = self.command("--quit")
        self.assertEqual(r.returncode, 1)
        self.assertIn(b"Tovalin Dove is not running", r.stderr)
        self.assertIsNone(self.x.bus.owner_pid())


if __name__ == "__main__":
    unittest.main(verbosity=2)
