"""Private X servers and line-talking probes for the X11 integration tests.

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
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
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


@contextlib.contextmanager
def x_server(kind, extra_args=()):
    """Starts Xvfb (kind "xvfb") or Xorg with the dummy video driver (kind "xorg") and
    yields the environment for clients of it."""
    workdir = tempfile.mkdtemp(prefix="tovalin-x11-")
    log_path = os.path.join(workdir, "server.log")
    read_end, write_end = os.pipe()
    if kind == "xvfb":
        argv = ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                "-screen", "0", "1024x768x24", *extra_args]
    else:
        config_dir = os.path.join(workdir, "xorg.conf.d")
        os.mkdir(config_dir)
        argv = ["Xorg", "-config", os.path.join(HERE, "xorg-dummy.conf"),
                "-configdir", config_dir, "-noreset", "-displayfd", str(write_end),
                "-logfile", os.path.join(workdir, "Xorg.log"), "-nolisten", "tcp",
                "-novtswitch", *extra_args]
    with open(log_path, "w") as log:
        server = subprocess.Popen(argv, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT)
    os.close(write_end)
    try:
        display = _read_display(read_end, server, log_path)
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime)
        env.pop("WAYLAND_DISPLAY", None)
        yield env
    finally:
        os.close(read_end)
        if server.poll() is None:
            server.terminate()
            try:
                server.wait(timeout=WAIT_S)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        shutil.rmtree(workdir, ignore_errors=True)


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
