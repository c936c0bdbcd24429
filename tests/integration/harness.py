"""Runs real programs the way a user does: on their own X server, with real outside clients
(xclip for the clipboard, xdotool for keys and windows), a private config folder and session
bus. The one harness of the integration tests: the session bus (SessionBus), the program under
test (Dove) and background programs (Process) serve the X11 tests and the Wayland ones
(wayland/wayland_session.py adds the compositors). The one place that starts X servers, for
the tests of the program and for the line-talking probes of the X11 services (x_server,
Probe, main).

Every server is started with -displayfd, so tests running side by side never share a display,
and is stopped when its `with` block ends, whether the checks passed or not.
"""
import contextlib
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# The physical F14 on Debian's default keymap (keycode 192) carries XF86Launch5.
SUPER_F14 = "super+XF86Launch5"

SKIP = 77  # ctest's SKIP_RETURN_CODE for the probe tests
HERE = os.path.dirname(os.path.abspath(__file__))
WAIT_S = 30  # upper bound for anything that should happen at once


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def skip_unless(condition, reason):
    if not condition:
        print(f"SKIP: {reason}")
        sys.exit(SKIP)


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    skip_unless(not missing, "missing " + ", ".join(missing))


def wait_until(predicate, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


class SessionBus:
    """A private D-Bus session bus, so that tests never meet a copy of the program that
    belongs to another test or to the user. What it starts on demand: the installed services
    (the desktop portals and the like, as a desktop session's bus has them) unless
    `service_dirs` names exactly the folders of service files to start from, or `services` is
    false (a bus that starts nothing). `env` is the environment of the services it starts
    (else the test's own); what they write goes to its log, output(). Runs from its creation
    to stop() or the end of its `with` block."""

    def __init__(self, service_dirs=None, env=None, services=True):
        self.folder = tempfile.mkdtemp(prefix="dove-bus-")
        if not services:
            dirs = ""
        elif service_dirs is None:
            dirs = "<standard_session_servicedirs/>"
        else:
            dirs = "".join(f"<servicedir>{d}</servicedir>" for d in service_dirs)
        config = os.path.join(self.folder, "session.conf")
        with open(config, "w") as f:
            f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration'
                    ' 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">'
                    "<busconfig><type>session</type><keep_umask/>"
                    f"<listen>unix:dir={self.folder}</listen><auth>EXTERNAL</auth>"
                    f"{dirs}<policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
        self.log_path = os.path.join(self.folder, "bus.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile",
                 "--print-address=1"],
                env=env or os.environ, stdout=subprocess.PIPE, stderr=log)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            self.stop()
            raise RuntimeError("dbus-daemon did not start")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdout.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def output(self):
        """What the bus and the services it started wrote (while it runs)."""
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")
        except FileNotFoundError:
            return ""

    def env(self, **extra):
        return dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address, **extra)

    def send(self, *args, timeout=30):
        """dbus-send --print-reply on this bus; the finished process."""
        return subprocess.run(["dbus-send", "--session", "--print-reply", *args],
                              env=self.env(), capture_output=True, timeout=timeout)

    def name_has_owner(self, name):
        r = self.send("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.NameHasOwner", f"string:{name}")
        return b"boolean true" in r.stdout

    def owner_pid(self, name="org.tovalin.Dove"):
        """The process that owns `name` on this bus, or None."""
        r = self.send("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}",
                      timeout=10)
        words = r.stdout.split()
        return int(words[-1]) if r.returncode == 0 and words else None

    def update_activation_environment(self, **variables):
        """What services the bus starts from now on find in their environment."""
        subprocess.run(["dbus-update-activation-environment",
                        *(f"{k}={v}" for k, v in variables.items())],
                       env=self.env(), capture_output=True, timeout=30, check=True)


class Process:
    """A background program whose output goes to a log file, shown when a test fails."""

    def __init__(self, args, env, log_name, pass_fds=()):
        self.args = args
        self.log_path = os.path.join(tempfile.mkdtemp(prefix="log-"), log_name)
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, pass_fds=pass_fds)

    def alive(self):
        return self.process.poll() is None

    def stop(self, sig=signal.SIGTERM, timeout=15):
        if self.process.poll() is None:
            self.process.send_signal(sig)
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        return self.process.returncode

    def output(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")


def _read_display(fd, server, log_path):
    deadline = time.monotonic() + WAIT_S
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([fd], [], [], max(left, 0))
        if not ready or server.poll() is not None:
            with open(log_path, errors="replace") as log:
                tail = log.read()[-3000:]
            raise Failure(f"X server did not start: {server.args[0]}\n{tail}")
        chunk = os.read(fd, 64)
        if not chunk:
            continue
        data += chunk
    return data.strip().decode()


class XServer:
    """Xvfb (kind "xvfb") or Xorg with the dummy video driver (kind "xorg", real gamma ramps)
    on a display number it picks itself, with a private runtime folder and, unless `bus` is
    false, its own session bus (`bus_services`: see SessionBus)."""

    def __init__(self, kind="xvfb", extra_args=(), bus=True, bus_services=True):
        self.kind = kind
        self.extra_args = list(extra_args)
        self.with_bus = bus
        self.bus_services = bus_services
        self.process = None
        self.display = None
        self.bus = None
        self.workdir = None

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="tovalin-x-")
        log_path = os.path.join(self.workdir, "server.log")
        read_end, write_end = os.pipe()
        if self.kind == "xvfb":
            # -noreset: a client started just after the last one left would otherwise meet
            # the server resetting itself and be refused.
            argv = ["Xvfb", "-noreset", "-displayfd", str(write_end), "-nolisten", "tcp",
                    "-screen", "0", "1280x800x24", *self.extra_args]
        else:
            config_dir = os.path.join(self.workdir, "xorg.conf.d")
            os.mkdir(config_dir)
            argv = ["Xorg", "-config", os.path.join(HERE, "x11", "xorg-dummy.conf"),
                    "-configdir", config_dir, "-noreset", "-displayfd", str(write_end),
                    "-logfile", os.path.join(self.workdir, "Xorg.log"), "-nolisten", "tcp",
                    "-novtswitch", *self.extra_args]
        with open(log_path, "w") as log:
            self.process = subprocess.Popen(argv, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        try:
            self.display = ":" + _read_display(read_end, self.process, log_path)
            self.runtime = os.path.join(self.workdir, "runtime")
            os.mkdir(self.runtime, 0o700)
            if self.with_bus:
                self.bus = SessionBus(services=self.bus_services).__enter__()
        except BaseException:
            self.__exit__()
            raise
        finally:
            os.close(read_end)
        return self

    def __exit__(self, *exc):
        if self.bus:
            self.bus.__exit__()
            self.bus = None
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=WAIT_S)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def use_bus(self, bus):
        """Replaces the X server's session bus by `bus` (entered already)."""
        if self.bus:
            self.bus.__exit__()
        self.bus = bus

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=self.runtime)
        if self.bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.address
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
        # Bytes that are not UTF-8 (an owner that offers only Latin-1) are not the text sought.
        return r.stdout.decode(errors="replace") if r.returncode == 0 else None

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
    """The program under test, with its own config folder, in `session`: an XServer (its
    clients then put text on the clipboard and press keys: convert_with) or the environment
    of a desktop session, as a compositor's env() gives it. Sessions in tests have no tray,
    so the hint for such desktops is marked as shown already unless `no_tray_hint` asks for
    it. What the program writes is kept: output(), and stop() returns it."""

    def __init__(self, session, binary=None, config_home=None, env=None, no_tray_hint=False):
        self.x = session if isinstance(session, XServer) else None
        self.session = session
        self.binary = binary or os.environ["TOVALIN_DOVE"]
        self.owns_config = config_home is None
        self.config_home = config_home or tempfile.mkdtemp(prefix="dove-config-")
        self.extra_env = env or {}
        self.running = None
        self.process = None
        if not no_tray_hint:
            self.write_marker("no-tray-hint-shown")

    @property
    def env(self):
        """The program's environment: the session's as it is now (an X server's bus may have
        been replaced), in English, with its own config folder."""
        env = dict(self.session.env() if self.x else self.session,
                   XDG_CONFIG_HOME=self.config_home, LANGUAGE="en", LANG="C.UTF-8")
        env.update(self.extra_env)
        # Leak reports from the X and font libraries at exit are not ours.
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        return env

    def write_marker(self, name):
        folder = os.path.join(self.config_home, "tovalin-dove")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), "w") as f:
            f.write("marked by the test\n")

    @property
    def pref_file(self):
        return os.path.join(self.config_home, "tovalin-dove", "tovalin-dove.pref")

    @property
    def hint_marker(self):
        return os.path.join(self.config_home, "tovalin-dove", "wayland-shortcut-hint-shown")

    def write_prefs(self, text):
        os.makedirs(os.path.dirname(self.pref_file), exist_ok=True)
        with open(self.pref_file, "w") as f:
            f.write(text)

    def start(self, wait=True):
        if self.running and not self.running.alive():
            self.running.stop()  # a copy the test killed: its log is closed
        self.running = Process([self.binary], self.env, "dove.log")
        self.process = self.running.process
        if wait:
            self.wait_ready()
        return self

    def answers(self):
        """Whether the program answers a call on its bus object. The calls are answered from
        its event loop, in turn with what the loop has to do."""
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.tovalin.Dove",
                            "/org/tovalin/Dove", "org.freedesktop.DBus.Introspectable.Introspect"],
                           env=self.env, capture_output=True, timeout=WAIT_S)
        return r.returncode == 0

    def wait_ready(self):
        """Waits until the program has opened: read its settings and looked at the keys held
        (Super held then resets the settings, so a key pressed before would count as held).
        The open step is queued before the event loop starts: once one call has been answered
        the loop runs, and a second call is answered after the open step."""
        if not (wait_until(lambda: self.answers() or not self.alive(), timeout=WAIT_S)
                and self.alive() and self.answers()):
            self.stop()
            raise RuntimeError("tovalin-dove did not start:\n" + self.output())

    def alive(self):
        return self.process.poll() is None

    def output(self):
        """What the program wrote so far (standard output and error)."""
        return self.running.output() if self.running else ""

    def stop(self, sig=signal.SIGTERM):
        """Quits the program (SIGTERM unless `sig`); its exit status and everything it wrote."""
        if not self.running:
            return None, ""
        return self.running.stop(sig), self.output()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        if self.owns_config:
            shutil.rmtree(self.config_home, ignore_errors=True)

    def convert(self, timeout=150):
        """`tovalin-dove --convert` as a desktop shortcut runs it."""
        return subprocess.run([self.binary, "--convert"], env=self.env, capture_output=True,
                              timeout=timeout)

    def convert_with(self, keys, text, expected, timeout=15):
        """Puts `text` on the clipboard and presses `keys` until the clipboard holds
        `expected` (the first presses may come before the hot key is registered)."""
        self.x.put_clipboard(text)

        def pressed():
            self.x.key(*keys)
            return wait_until(lambda: self.x.clipboard() == expected, timeout=1.0)

        return wait_until(pressed, timeout=timeout, interval=0)


@contextlib.contextmanager
def x_server(kind, extra_args=()):
    """An X server of `kind` (see XServer) without a session bus; yields the environment for
    clients of it."""
    with XServer(kind, extra_args, bus=False) as x:
        yield x.env()


def run(argv, env):
    """Runs an outside client to its end; its failure fails the test."""
    result = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=WAIT_S)
    check(result.returncode == 0,
          f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


class Probe:
    """A test program that prints one line per event and takes commands on stdin."""

    def __init__(self, argv, env):
        self.argv = argv
        # As for the program: what the session bus and X libraries keep at exit is not ours
        # (Qt 6.8's platform theme leaves libdbus's connection behind when a probe ends early).
        env = dict(env)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        self._buffer = b""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            with contextlib.suppress(OSError):
                stream.close()

    def line(self):
        deadline = time.monotonic() + WAIT_S
        fd = self.process.stdout.fileno()
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(left, 0))
            check(ready, f"{self.argv[0]}: no output (waiting for a line)")
            chunk = os.read(fd, 4096)
            if not chunk:
                raise Failure(f"{self.argv[0]}: ended (exit status {self.process.wait()})")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode()

    def expect(self, expected):
        got = self.line()
        check(got == expected, f"expected {expected!r}, got {got!r}")

    def send(self, command):
        self.process.stdin.write(command.encode() + b"\n")
        self.process.stdin.flush()

    def finish(self):
        """Closes stdin and checks that the probe ended cleanly (sanitizers included)."""
        self.process.stdin.close()
        status = self.process.wait(timeout=WAIT_S)
        check(status == 0, f"{self.argv[0]} ended with status {status}")

    def signal(self, number):
        self.process.send_signal(number)
        status = self.process.wait(timeout=WAIT_S)
        check(status == 0, f"{self.argv[0]} ended with status {status} after signal {number}")


def main(cases):
    """Runs the case named by argv[1] with the probe path in argv[2]."""
    name, probe = sys.argv[1], sys.argv[2]
    # A test stopped from outside still stops its X server and probes.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: terminated"))
    try:
        cases[name](probe)
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    print("PASS")


class ClipboardOwner:
    """tests/integration/app/clipboard_owner: another application holding the clipboard,
    offering `data` (bytes) as `target`, answering late (`--delay MS`) or never (`--silent`)."""

    def __init__(self, xserver, target, data, *flags):
        self.process = subprocess.Popen(
            [os.environ["CLIPBOARD_OWNER"], target, data.hex(), *flags], env=xserver.env(),
            stdout=subprocess.PIPE, text=True)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if not wait_until(lambda: "owning" in self.lines, timeout=10):
            self.close()
            raise RuntimeError("clipboard_owner did not take the clipboard")

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def requests(self):
        return [line.split(" ", 1)[1] for line in list(self.lines) if line.startswith("request ")]

    def lost(self):
        return "lost" in self.lines

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.reader.join(10)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
