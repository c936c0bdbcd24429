"""Real Wayland compositors for the tests, each in a private namespace.

A test script calls `enter_private_namespace()` first. It runs the script again inside
`unshare --mount --net --pid --fork`: a private tmpfs on /tmp (with /tmp/.X11-unix made anew)
keeps XWayland's display sockets and lock files and D-Bus's abstract sockets apart from every
other test, and the private PID namespace ends every process the test started when the script
ends, whatever way it ends. Compositors refuse to run as root, and XWayland lets in only
clients of its own user, so the script then becomes an unprivileged user, as a desktop
session is: the compositor, the bus, the program and the outside clients all run as that user.
The bus, the program under test and the background programs are harness.py's, as the X11
tests have them.
"""
import glob
import json
import os
import pwd
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness import SKIP, Process, wait_until  # noqa: E402

MARKER = "TOVALIN_WAYLAND_NAMESPACE"


def enter_private_namespace(user="nobody", needs=(), as_root=None):
    """Runs the calling script again in its own namespaces, as `user`; returns in the copy
    that runs there. Exits with SKIP (the script does not run) without root, or when one of
    the programs in `needs` is missing. `as_root` runs in the namespaces before the script
    becomes `user`."""
    if os.environ.get(MARKER) != "1":
        missing = [p for p in ("unshare", "setpriv", *needs) if not shutil.which(p)]
        if os.geteuid() != 0 or missing:
            print(f"skipped: needs root and {', '.join(missing) or 'namespaces'}", file=sys.stderr)
            sys.exit(SKIP)
        env = dict(os.environ, **{MARKER: "1"})
        r = subprocess.run(["unshare", "--mount", "--net", "--pid", "--fork", "--mount-proc",
                            "--kill-child", sys.executable, *sys.argv], env=env)
        sys.exit(r.returncode)

    # The test's own files (the checkout, the build, the programs named in the environment)
    # may lie under /tmp; they stay reachable through the private /tmp, bound from the old one.
    wanted = [os.getcwd(), os.path.abspath(sys.argv[0]),
              *(v for v in os.environ.values() if v.startswith("/tmp/"))]
    kept = sorted({os.path.relpath(p, "/tmp").split(os.sep)[0] for p in wanted
                   if os.path.abspath(p).startswith("/tmp/")} - {".X11-unix", "..", "."})
    old_tmp = os.open("/tmp", os.O_RDONLY | os.O_DIRECTORY)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", "/tmp"], check=True)
    for name in kept:
        if os.path.isdir(f"/proc/self/fd/{old_tmp}/{name}"):
            os.mkdir(f"/tmp/{name}")
            # mount(8) would turn the source into "/tmp/NAME", the new empty folder.
            subprocess.run(["mount", "--no-canonicalize", "--bind",
                            f"/proc/self/fd/{old_tmp}/{name}", f"/tmp/{name}"],
                           check=True, pass_fds=(old_tmp,))
    os.close(old_tmp)
    os.mkdir("/tmp/.X11-unix")
    os.chmod("/tmp/.X11-unix", 0o1777)
    if as_root:
        as_root()
    entry = pwd.getpwnam(user)
    home = "/tmp/home"
    runtime = "/tmp/runtime"
    for folder, mode in ((home, 0o755), (runtime, 0o700)):
        os.mkdir(folder, mode)
        os.chown(folder, entry.pw_uid, entry.pw_gid)
    os.setgroups([])
    os.setgid(entry.pw_gid)
    os.setuid(entry.pw_uid)
    for name in ("WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK",
                 "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XAUTHORITY"):
        os.environ.pop(name, None)
    os.environ.update(HOME=home, XDG_RUNTIME_DIR=runtime, USER=user, LOGNAME=user,
                      TMPDIR="/tmp", PYTHONDONTWRITEBYTECODE="1")
    tempfile.tempdir = "/tmp"


class Sway:
    """sway on the headless backend with XWayland, on the pixman renderer (no GPU here)."""

    def __init__(self, config_lines=(), env=None):
        self.base_env = dict(env or os.environ)
        self.folder = tempfile.mkdtemp(prefix="sway-")
        self.config = os.path.join(self.folder, "config")
        with open(self.config, "w") as f:
            f.write("xwayland enable\n")
            f.write("\n".join(config_lines) + "\n")
        runtime = os.environ["XDG_RUNTIME_DIR"]
        before = set(glob.glob(os.path.join(runtime, "wayland-*")))
        x_before = set(os.listdir("/tmp/.X11-unix"))
        env = dict(self.base_env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_HEADLESS_OUTPUTS="1", WLR_RENDERER="pixman")
        self.process = Process(["sway", "-c", self.config], env, "sway.log")

        def socket():
            made = set(glob.glob(os.path.join(runtime, "wayland-*"))) - before
            return sorted(p for p in made if not p.endswith(".lock"))

        def ipc():
            return glob.glob(os.path.join(runtime, f"sway-ipc.*.{self.process.process.pid}.sock"))

        if not wait_until(lambda: socket() and ipc() and self.x_sockets(x_before), timeout=30):
            self.process.stop()
            raise RuntimeError("sway did not start:\n" + self.process.output())
        self.wayland_display = os.path.basename(socket()[0])
        self.swaysock = ipc()[0]
        self.display = ":" + self.x_sockets(x_before)[0][1:]

    @staticmethod
    def x_sockets(before):
        return sorted(set(os.listdir("/tmp/.X11-unix")) - before)

    def env(self, **extra):
        env = dict(self.base_env, WAYLAND_DISPLAY=self.wayland_display, DISPLAY=self.display,
                   SWAYSOCK=self.swaysock, XDG_SESSION_TYPE="wayland")
        env.update(extra)
        return env

    def msg(self, *command, check=True, options=()):
        r = subprocess.run(["swaymsg", *options, "--", *command], env=self.env(),
                           capture_output=True, timeout=30)
        if check and r.returncode != 0:
            raise RuntimeError(f"swaymsg {command}: {r.stderr.decode()} {r.stdout.decode()}")
        return r.stdout.decode()

    def tree(self):
        return json.loads(self.msg(options=("-t", "get_tree", "-r")))

    def windows(self):
        """Every window: (app_id or X11 class, name, focused, shell)."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                x11 = node.get("window_properties") or {}
                found.append((node.get("app_id") or x11.get("class"), node.get("name"),
                              node.get("focused"), node.get("shell")))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def focused(self):
        return next((w for w in self.windows() if w[2]), None)

    def stop(self):
        self.process.stop()


class KWin:
    """kwin_wayland on its virtual backend with XWayland, as a Plasma session starts it:
    kglobalaccel runs inside it, and the session bus it is given starts the desktop portals
    (xdg-desktop-portal and KDE's backend) on demand, in a Wayland environment.

    /usr/bin/kwin_wayland carries a file capability that the kernel refuses here, so a plain
    copy of it runs. XWayland's listening sockets (a path one and an abstract one) are made
    here and handed over, as kwin_wayland_wrapper does."""

    SOCKET = "wayland-kwin"

    def __init__(self, bus):
        folder = tempfile.mkdtemp(prefix="kwin-")
        binary = os.path.join(folder, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), binary)
        os.chmod(binary, 0o755)
        number = next(n for n in range(100) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        self.display = f":{number}"
        listeners = []
        for name in (f"/tmp/.X11-unix/X{number}", f"\0/tmp/.X11-unix/X{number}"):
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(name)
            listener.listen(64)
            listeners.append(listener)
        fds = [listener.fileno() for listener in listeners]
        self.bus = bus
        self.version = kwin_version()
        session_version = str(self.version[0])
        self.base_env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address,
                             XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland",
                             KDE_FULL_SESSION="true", KDE_SESSION_VERSION=session_version)
        # What the portals need to find the compositor, as Plasma's start-up hands it over.
        bus.update_activation_environment(
            WAYLAND_DISPLAY=self.SOCKET, DISPLAY=self.display, QT_QPA_PLATFORM="wayland",
            XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland", KDE_FULL_SESSION="true",
            KDE_SESSION_VERSION=session_version, XDG_RUNTIME_DIR=os.environ["XDG_RUNTIME_DIR"])
        args = [binary, "--virtual", "--width", "1280", "--height", "720", "--socket",
                self.SOCKET, "--no-lockscreen", "--xwayland", "--xwayland-display", self.display]
        for fd in fds:
            args += ["--xwayland-fd", str(fd)]
        # KWin offers its fake input device only to clients its permission checks allow (by
        # an installed desktop file naming their executable); the test's keyboard is none.
        env = dict(self.base_env, QT_LOGGING_RULES="js.debug=true",
                   KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        if self.version[0] >= 6:
            # Qt 6.8's KDE theme code crashes KWin 6 where Plasma's own theme plugin is missing.
            env["QT_QPA_PLATFORMTHEME"] = "generic"
        self.process = Process(args, env, "kwin.log", pass_fds=fds)
        for listener in listeners:
            listener.close()  # KWin and XWayland hold their own
        socket_path = os.path.join(os.environ["XDG_RUNTIME_DIR"], self.SOCKET)
        if not wait_until(lambda: os.path.exists(socket_path) and
                          bus.name_has_owner("org.kde.kglobalaccel"), timeout=60):
            self.process.stop()
            raise RuntimeError("kwin_wayland did not start:\n" + self.process.output())
        self.scripts = 0

    def component_name(self, session_token):
        """The kglobalaccel component KDE's portal backend makes for a portal session: named
        after the session's token, with "token_" before it since Plasma 6."""
        return session_token if self.version[0] < 6 else "token_" + session_token

    def env(self, **extra):
        env = dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET, DISPLAY=self.display)
        env.update(extra)
        return env

    def qdbus(self, *args, check=True):
        r = run(["qdbus", *args], self.env(), timeout=60)
        if check and r.returncode != 0:
            raise RuntimeError(f"qdbus {args}: {r.stdout.decode()} {r.stderr.decode()}")
        return r.stdout.decode()

    def active_window(self):
        """The resource class (app id) of the active window, through a KWin script; None
        while KWin's scripting is not there yet."""
        if "loadScript" not in self.qdbus("org.kde.KWin", "/Scripting", check=False):
            return None
        self.scripts += 1
        name = f"active{self.scripts}"
        marker = f"ACTIVE-{self.scripts}"
        path = os.path.join(tempfile.mkdtemp(prefix="script-"), "active.js")
        with open(path, "w") as f:
            # KWin 6 names it activeWindow, KWin 5 activeClient.
            f.write(f'var w = workspace.activeWindow !== undefined ? workspace.activeWindow : '
                    f'workspace.activeClient; print("{marker} " + (w ? w.resourceClass : "none"));')
        self.qdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", path, name)
        self.qdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.start")

        def printed():
            return next((line.split(marker, 1)[1].strip()
                         for line in self.process.output().splitlines() if marker in line), None)

        found = wait_until(printed, timeout=20)
        self.qdbus("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", name,
                   check=False)
        return found

    def components(self):
        """The kglobalaccel components, by object path."""
        text = self.qdbus("--literal", "org.kde.kglobalaccel", "/kglobalaccel",
                          "org.kde.KGlobalAccel.allComponents")
        return [word.strip("[],{}") for word in text.split() if "/component/" in word]

    def shortcut_keys(self, component, action):
        """The keys (Qt key codes with modifiers) bound to an action of a component."""
        text = self.qdbus("--literal", "org.kde.kglobalaccel", component,
                          "org.kde.kglobalaccel.Component.allShortcutInfos")
        for entry in text.split("[Argument: (ssssssaiai) ")[1:]:
            fields = entry.split('"')
            if len(fields) > 1 and fields[1] == action:
                keys = entry.split("[Argument: ai {", 1)[1].split("}", 1)[0]
                return [int(k) for k in keys.split(",") if k.strip()]
        return None

    def set_shortcut_keys(self, action_id, keys):
        """Gives an action of another program other keys, as System Settings does; `action_id`
        is [component, action, component's friendly name, action's friendly name]."""
        run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.kglobalaccel",
             "/kglobalaccel", "org.kde.KGlobalAccel.setForeignShortcut",
             "array:string:" + ",".join(action_id),
             "array:int32:" + ",".join(str(k) for k in keys)], self.env()).check_returncode()

    def press(self, *chords):
        """Types chords of evdev codes ("125+184": Super+F14) through KWin's fake input
        device: KWin takes them through its keymap and global shortcuts as a keyboard's."""
        keyboard = os.environ.get("KWIN_FAKE_KEYBOARD")
        if not keyboard:
            raise RuntimeError("no kwin_fake_keyboard: the build found no plasma-wayland-protocols")
        r = run([keyboard, *chords], self.env())
        if r.returncode != 0:
            raise RuntimeError(f"kwin_fake_keyboard {chords}: {r.stderr.decode()}")

    def invoke(self, component, action):
        self.qdbus("org.kde.kglobalaccel", component,
                   "org.kde.kglobalaccel.Component.invokeShortcut", action)

    def stop(self):
        self.process.stop()


def kwin_version():
    """The installed KWin's version as numbers: (5, 27, 5) on Debian 12, (6, 3, 6) on 13. From
    the package: the binary itself cannot run here to say (see KWin)."""
    r = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "kwin-wayland"],
                       capture_output=True, text=True, timeout=60)
    upstream = r.stdout.split(":")[-1].split("-")[0]  # 4:6.3.6-1 -> 6.3.6
    return tuple(int(n) for n in upstream.split(".") if n.isdigit()) or (5,)


def mutter_x11_display(process):
    """The X display Mutter (or GNOME Shell) started XWayland on, from its log; None before."""
    for line in process.output().splitlines():
        if "Using public X11 display" in line:
            return line.split("display", 1)[1].split(",")[0].strip()
    return None


def mutter_xauthorities(runtime):
    """Mutter's XWayland authority files, the newest first: a start that stalled may have
    left one."""
    return sorted(glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*")),
                  key=os.path.getmtime, reverse=True)


def _root_windows(env, name):
    """The windows of the root window's property `name` (a WINDOW list)."""
    text = run(["xprop", "-root", name], env).stdout.decode()
    if "#" not in text:
        return []
    return [int(w, 16) for w in text.split("#")[1].split(",") if w.strip()]


def active_x11_window(env):
    """The X11 window Mutter says is active (_NET_ACTIVE_WINDOW), 0 while a Wayland window
    has the focus. Mutter 48 names a window of its own there while a Wayland window has the
    focus: only a client's window (_NET_CLIENT_LIST) counts."""
    active = _root_windows(env, "_NET_ACTIVE_WINDOW")
    if not active or not active[0]:
        return 0
    return active[0] if active[0] in _root_windows(env, "_NET_CLIENT_LIST") else 0


class Mutter:
    """GNOME's compositor, mutter, headless with one virtual monitor and XWayland. Mutter offers
    no data-control protocol, so wl-copy and wl-paste need the keyboard focus: a virtual
    keyboard (mutter_keyboard, through Mutter's remote-desktop interface) gives the seat one.
    XWayland lets in only clients with Mutter's authority file."""

    SOCKET = "wayland-gnome"

    def __init__(self, bus):
        self.bus = bus
        self.keyboard = None
        self.base_env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address,
                             XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland")
        self.process = Process(["mutter", "--headless", "--wayland", "--virtual-monitor",
                                "1280x800", "--wayland-display", self.SOCKET], self.base_env,
                               "mutter.log")
        runtime = os.environ["XDG_RUNTIME_DIR"]

        def display():
            return mutter_x11_display(self.process)

        def authority():
            return mutter_xauthorities(runtime)

        if not wait_until(lambda: os.path.exists(os.path.join(runtime, self.SOCKET)) and
                          display() and authority(), timeout=60):
            self.process.stop()
            raise RuntimeError("mutter did not start:\n" + self.process.output())
        self.display = display()
        self.xauthority = authority()[0]
        bus.update_activation_environment(
            WAYLAND_DISPLAY=self.SOCKET, DISPLAY=self.display, XAUTHORITY=self.xauthority,
            XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="wayland", XDG_RUNTIME_DIR=runtime)
        self.keyboard = subprocess.Popen([os.environ["MUTTER_KEYBOARD"]], env=self.env(),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if self.keyboard.stdout.readline().strip() != b"ready":
            self.stop()
            raise RuntimeError("no virtual keyboard on mutter:\n" + self.process.output())

    def env(self, **extra):
        env = dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET, DISPLAY=self.display,
                   XAUTHORITY=self.xauthority)
        env.update(extra)
        return env

    def active_x11_window(self):
        return active_x11_window(self.env())

    def stop(self):
        if self.keyboard:
            self.keyboard.stdin.close()
            self.keyboard.wait(10)
            self.keyboard.stdout.close()
            self.keyboard = None
        self.process.stop()


def gsettings(env, *args):
    r = run(["gsettings", *args], env)
    return r.stdout.decode().strip() if r.returncode == 0 else None


def processes_named(name):
    """Process ids of this namespace's processes whose program is `name`."""
    found = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    program = f.read().split(b"\0")[0].decode(errors="replace")
            except OSError:
                continue
            if os.path.basename(program) == name:
                found.append(int(pid))
    return found


def run(args, env, timeout=30, **kwargs):
    return subprocess.run(args, env=env, capture_output=True, timeout=timeout, **kwargs)


class WaylandClipboard:
    """The Wayland clipboard from outside, through wl-copy and wl-paste, as another
    application puts and reads it."""

    def __init__(self, env):
        self.env = env
        self.last_error = ""  # why the last get() found nothing

    def put(self, text):
        # wl-copy stays in the background to serve the text until another client takes over.
        # Given as an argument it offers the usual text types; read from standard input it
        # would guess a type with xdg-mime, which names garbage under XDG_CURRENT_DESKTOP=KDE
        # without KDE's own tools.
        subprocess.run(["wl-copy", "--", text], env=self.env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: self.get() == text, timeout=10):
            raise RuntimeError("wl-copy did not take the clipboard")

    def put_bytes(self, data, mime):
        """Offers `data` in the one type `mime`, as an application with an old text type does."""
        subprocess.run(["wl-copy", "--type", mime], input=data, env=self.env, check=True,
                       timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: mime in self.types(), timeout=10):
            raise RuntimeError("wl-copy did not take the clipboard")

    def get(self, mime=None):
        args = ["wl-paste", "-n"] + (["-t", mime] if mime else [])
        self.last_error = ""
        try:
            r = run(args, self.env, timeout=20)
        except subprocess.TimeoutExpired:
            self.last_error = "wl-paste did not answer in 20 s"
            return None
        if r.returncode != 0:
            self.last_error = r.stderr.decode(errors="replace")
            # An empty clipboard: "No selection" up to wl-clipboard 2.1, "Nothing is copied" since.
            empty = (b"No selection", b"Nothing is copied")
            return "" if any(words in r.stderr for words in empty) else None
        return r.stdout.decode(errors="replace")

    def types(self):
        r = run(["wl-paste", "-l"], self.env)
        return r.stdout.decode().split() if r.returncode == 0 else []


class X11Windows:
    """The X11 windows on XWayland, seen through xdotool as an X11 client sees them."""

    def __init__(self, env):
        self.env = env

    def find(self, *criteria):
        r = run(["xdotool", "search", "--onlyvisible", *criteria], self.env)
        return r.stdout.decode().split()

    def of_program(self):
        return self.find("--classname", "^tovalin-dove$")

    def indicator(self):
        return self.find("--classname", "^tovalin-indicator$")
