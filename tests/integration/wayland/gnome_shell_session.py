"""A whole GNOME Shell session (43, headless) for the tests, as gnome-session would start it:
GNOME Shell with its compositor and XWayland, a private system bus and session bus, and
gnome-settings-daemon's media-keys plugin, which runs the custom shortcuts. Keys are pressed
through Mutter's remote-desktop interface (mutter_keyboard), which goes through the key
bindings exactly as a keyboard does.

Call `enter_gnome_namespace()` first: besides the private namespaces of every Wayland test it
hides what would stop GNOME Shell on these machines (logind's seat folders without logind, the
portal backends of other desktops)."""
import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile

from wayland_session import (active_x11_window, enter_private_namespace,  # harness too
                             mutter_x11_display, mutter_xauthorities, run)
from harness import Process, wait_until  # noqa: E402

SHELL_NEEDS = ("gnome-shell", "Xwayland", "gdbus", "gsettings", "dbus-daemon",
               "dbus-update-activation-environment", "/usr/libexec/gsd-media-keys")


def _hide_what_stops_gnome_shell():
    os.mkdir("/tmp/.ICE-unix")
    os.chmod("/tmp/.ICE-unix", 0o1777)
    # With /run/systemd/seats there but no logind, GNOME Shell takes logind's path and stops.
    if os.path.isdir("/run/systemd"):
        subprocess.run(["mount", "-t", "tmpfs", "tmpfs", "/run/systemd"], check=True)
    # xdg-desktop-portal would answer through another desktop's backend. From 1.18 on it
    # chooses the backends by the desktop's portals.conf, which GNOME's session brings
    # (gnome-session, not installed here): the one of a GNOME session stands in for it.
    share = "/usr/share/xdg-desktop-portal"
    portals = os.path.join(share, "portals")
    if os.path.isdir(portals):
        kept = {}
        for path in glob.glob(os.path.join(portals, "*.portal")):
            with open(path) as f:
                text = f.read()
            if "UseIn=gnome" in text:
                kept[os.path.join("portals", os.path.basename(path))] = text
        for path in glob.glob(os.path.join(share, "*portals.conf")):
            with open(path) as f:
                kept[os.path.basename(path)] = f.read()
        kept.setdefault("gnome-portals.conf", "[preferred]\ndefault=gnome;gtk;\n")
        subprocess.run(["mount", "-t", "tmpfs", "tmpfs", share], check=True)
        os.mkdir(portals)
        for name, text in kept.items():
            with open(os.path.join(share, name), "w") as f:
                f.write(text)
    if shutil.which("ip"):
        subprocess.run(["ip", "link", "set", "lo", "up"], check=False)


def gnome_shell_version():
    """GNOME Shell's major version: 48 for "GNOME Shell 48.7"."""
    r = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True, check=False)
    found = re.search(r"(\d+)\.", r.stdout)
    return int(found.group(1)) if found else 0


def portal_binds_shortcuts():
    """Whether GNOME's portal backend binds global shortcuts (xdg-desktop-portal-gnome 48 and
    later, with GNOME Shell 48 and later): the program then gets its key from GNOME's own "Add
    Keyboard Shortcuts" dialog; before, it offers a custom shortcut of its own."""
    try:
        with open("/usr/share/xdg-desktop-portal/portals/gnome.portal") as f:
            offered = "org.freedesktop.impl.portal.GlobalShortcuts" in f.read()
    except FileNotFoundError:
        return False
    return offered and gnome_shell_version() >= 48


def enter_gnome_namespace(needs=()):
    missing = [p for p in SHELL_NEEDS if not shutil.which(p) and not os.path.exists(p)]
    if missing:
        enter_private_namespace(needs=missing)  # skips, naming them
    enter_private_namespace(needs=needs, as_root=_hide_what_stops_gnome_shell)


class DesktopDidNotStart(RuntimeError):
    """GNOME Shell itself did not come up: a fault of the session under test, not of the
    program; the test runs again in a new session."""


class SystemBus:
    """A private system bus: GNOME Shell reads it at start-up and stops without one."""

    def __init__(self):
        folder = tempfile.mkdtemp(prefix="system-bus-")
        config = os.path.join(folder, "system.conf")
        with open(config, "w") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        self.process = subprocess.Popen(
            ["dbus-daemon", "--config-file", config, "--nofork", "--nopidfile",
             "--print-address=1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            raise RuntimeError("the system bus did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()


class GnomeShell:
    """gnome-shell --headless with one virtual monitor, XWayland and gsd-media-keys."""

    SOCKET = "wayland-gnome"

    def __init__(self, bus, system_bus, env=None):
        self.bus = bus
        self.keyboard = None
        self.media_keys = None
        runtime = os.environ["XDG_RUNTIME_DIR"]
        # Else a notification about the screen lock is shown at start.
        marker = os.path.join(os.environ["HOME"], ".local/share/gnome-shell/lock-warning-shown")
        os.makedirs(os.path.dirname(marker), exist_ok=True)
        open(marker, "w").close()
        self.base_env = dict(env or os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address,
                             DBUS_SYSTEM_BUS_ADDRESS=system_bus.address,
                             XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland")
        self.process = None

        def display():
            return mutter_x11_display(self.process)

        def authority():
            return mutter_xauthorities(runtime)

        def started():
            return ("GNOME Shell started" in self.process.output() and display() and
                    authority() and bus.name_has_owner("org.gnome.Shell"))

        # Now and then GNOME Shell 43 stalls during its start here, before its first frame;
        # another start goes through. Each start names a socket of its own: what is left of a
        # stalled one may still hold the lock of its socket.
        logs = []
        for attempt in range(3):
            self.socket = self.SOCKET + ("-%d" % attempt if attempt else "")
            # What gnome-session gives the services of the session before the shell starts:
            # the shell's own helpers already start the desktop portal, which picks its
            # backends by the desktop's name once, and GNOME's backend needs the compositor.
            bus.update_activation_environment(
                XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland",
                WAYLAND_DISPLAY=self.socket)
            # --replace: the stalled one may still hold its name on the bus.
            # MUTTER_DEBUG=focus: Mutter logs each change of the focus, naming the window by
            # its title, Wayland windows too (focused_window).
            self.process = Process(["gnome-shell", "--headless", "--wayland",
                                    "--virtual-monitor", "1280x800", "--wayland-display",
                                    self.socket, *(["--replace"] if attempt else [])],
                                   dict(self.base_env, MUTTER_DEBUG="focus"), "gnome-shell.log")
            if wait_until(started, timeout=45):
                break
            self.process.stop(sig=signal.SIGKILL)
            logs.append(self.process.output())
            # Anything the stalled one left (this is the test's own pid namespace), so that the
            # next start gets the compositor's names on the bus.
            subprocess.run(["pkill", "-KILL", "-x", "gnome-shell"], check=False)
            wait_until(lambda: not bus.name_has_owner("org.gnome.Mutter.RemoteDesktop"),
                       timeout=10)
        else:
            raise DesktopDidNotStart("gnome-shell did not start:\n" + "\n".join(logs))
        self.display = display()
        self.xauthority = authority()[0]
        bus.update_activation_environment(
            WAYLAND_DISPLAY=self.socket, DISPLAY=self.display, XAUTHORITY=self.xauthority,
            XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=runtime)
        # It starts in the overview, which takes the keys.
        run(["gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
             "/org/gnome/Shell", "--method", "org.freedesktop.DBus.Properties.Set",
             "org.gnome.Shell", "OverviewActive", "<false>"], self.env()).check_returncode()
        self.keyboard = subprocess.Popen([os.environ["MUTTER_KEYBOARD"]], env=self.env(),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if self.keyboard.stdout.readline().strip() != b"ready":
            self.stop()
            raise DesktopDidNotStart("no virtual keyboard on GNOME Shell:\n" +
                                     self.process.output())
        # gnome-session would start it: it grabs the custom shortcuts and runs their commands.
        self.media_keys = Process(["/usr/libexec/gsd-media-keys"], self.env(),
                                  "gsd-media-keys.log")

    def env(self, **extra):
        env = dict(self.base_env, WAYLAND_DISPLAY=self.socket, DISPLAY=self.display,
                   XAUTHORITY=self.xauthority)
        env.update(extra)
        return env

    def press(self, *codes):
        """Presses the keys (evdev codes) in order and releases them in reverse, as a person
        does on the keyboard."""
        for code, down in [(c, 1) for c in codes] + [(c, 0) for c in reversed(codes)]:
            self.keyboard.stdin.write(f"{code} {down}\n".encode())
            self.keyboard.stdin.flush()
            answer = self.keyboard.stdout.readline().strip()
            if answer != b"ok":
                raise RuntimeError(f"the key {code} was not sent: {answer}")

    def focused_window(self):
        """The title of the window that has the focus now, as Mutter's log last named it
        ("Wayland window", "Add Keyboard Shortcuts"), or None before any."""
        titles = re.findall(r"FOCUS: \* Focus --> \S+ \((.*)\)$", self.process.output(),
                            re.MULTILINE)
        return titles[-1] if titles else None

    def active_x11_window(self):
        return active_x11_window(self.env())

    def stop(self):
        if self.media_keys:
            self.media_keys.stop()
        if self.keyboard:
            self.keyboard.stdin.close()
            self.keyboard.wait(10)
            self.keyboard.stdout.close()
            self.keyboard = None
        self.process.stop()
