"""Runs the real program the way a user does: its own X server, real outside clients
(xclip for the clipboard, xdotool for keys and windows), a private config folder."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

# The physical F14 on Debian's default keymap (keycode 192) carries XF86Launch5.
SUPER_F14 = "super+XF86Launch5"


def wait_until(predicate, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class SessionBus:
    """A private D-Bus session bus, so that tests never meet a copy of the program that
    belongs to another test or to the user."""

    def __enter__(self):
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            self.process.kill()
            raise RuntimeError("dbus-daemon did not start")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(10)


class XServer:
    """Xvfb (or Xorg with extra arguments) on a display number it picks itself, with its own
    session bus."""

    def __init__(self, command=None):
        self.command = command or ["Xvfb", "-screen", "0", "1280x800x24", "-nolisten", "tcp"]
        self.process = None
        self.display = None
        self.bus = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.process = subprocess.Popen(
            [*self.command, "-displayfd", str(write_fd)],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError(f"{self.command[0]} did not start")
        self.display = f":{number}"
        self.bus = SessionBus().__enter__()
        return self

    def __exit__(self, *exc):
        if self.bus:
            self.bus.__exit__()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display, DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra)
        return env

    def run(self, *args, check=True, timeout=20, **kwargs):
        return subprocess.run(list(args), env=self.env(), check=check, timeout=timeout,
                              capture_output=True, **kwargs)

    # Clipboard, through xclip as another application would use it.
    def put_clipboard(self, text, target=None):
        args = ["xclip", "-selection", "clipboard", "-i"]
        if target:
            args += ["-t", target]
        # xclip forks and keeps serving the selection until another client takes it.
        subprocess.run(args, input=text.encode(), env=self.env(), check=True, timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def clipboard(self, target="UTF8_STRING", timeout=30):
        # A read that is under way when the owner changes can wait forever for the old
        # owner's remaining data; such a read counts as no answer.
        try:
            r = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", target],
                               env=self.env(), capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        return r.stdout.decode() if r.returncode == 0 else None

    def clipboard_targets(self):
        return (self.clipboard("TARGETS", timeout=2) or "").split()

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def windows(self, classname="tovalin-dove", name=None):
        args = ["xdotool", "search", "--onlyvisible"]
        args += ["--name", name] if name else ["--classname", classname]
        r = self.run(*args, check=False)
        return r.stdout.decode().split()

    def window_name(self, wid):
        return self.run("xdotool", "getwindowname", wid).stdout.decode().strip()


class Dove:
    """The program under test, with its own config folder."""

    def __init__(self, xserver, binary=None, config_home=None, env=None):
        self.x = xserver
        self.binary = binary or os.environ["TOVALIN_DOVE"]
        self.owns_config = config_home is None
        self.config_home = config_home or tempfile.mkdtemp(prefix="dove-config-")
        self.extra_env = env or {}
        self.process = None

    @property
    def pref_file(self):
        return os.path.join(self.config_home, "tovalin-dove", "tovalin-dove.pref")

    def write_prefs(self, text):
        os.makedirs(os.path.dirname(self.pref_file), exist_ok=True)
        with open(self.pref_file, "w") as f:
            f.write(text)

    def start(self, wait=True):
        env = self.x.env(XDG_CONFIG_HOME=self.config_home, LANGUAGE="en", LANG="C.UTF-8",
                         QT_QPA_PLATFORM="xcb", **self.extra_env)
        # Leak reports from the X and font libraries at exit are not ours.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        self.process = subprocess.Popen([self.binary], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        if wait:
            self.wait_ready()
        return self

    def wait_ready(self):
        """Waits until the program has taken its bus name, then a moment for its open step:
        keys pressed earlier would reach it while it starts (and Super held then resets the
        settings)."""
        def owned():
            r = self.x.run("dbus-send", "--session", "--print-reply",
                           "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.NameHasOwner", "string:org.tovalin.Dove",
                           check=False)
            return b"boolean true" in r.stdout
        if not wait_until(owned, timeout=20):
            raise RuntimeError("tovalin-dove did not start")
        time.sleep(0.5)

    def alive(self):
        return self.process.poll() is None

    def stop(self, sig=signal.SIGTERM):
        if self.process and self.process.poll() is None:
            self.process.send_signal(sig)
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        out, err = self.process.communicate() if self.process else (b"", b"")
        return self.process.returncode, err.decode(errors="replace")

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        if self.owns_config:
            shutil.rmtree(self.config_home, ignore_errors=True)

    def convert_with(self, keys, text, expected, timeout=15):
        """Puts `text` on the clipboard and presses `keys` until the clipboard holds
        `expected` (the first presses may come before the hot key is registered)."""
        self.x.put_clipboard(text)

        def pressed():
            self.x.key(*keys)
            return wait_until(lambda: self.x.clipboard() == expected, timeout=1.0)

        return wait_until(pressed, timeout=timeout, interval=0)
