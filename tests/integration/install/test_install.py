#!/usr/bin/env python3
"""`cmake --install` and `cpack -G DEB` on the build tree: every file in place under the
reverse-DNS application id, the desktop entry and the AppStream metadata valid and naming the
installed program and icon, and a Debian package holding the same files."""
import configparser
import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD = os.environ["TOVALIN_BUILD_DIR"]
VERSION = os.environ["TOVALIN_VERSION"]
APP_ID = "org.tovalin.Dove"
# "Compose File Names (NFC)" in Dolphin and in Nautilus (nautilus-python).
SERVICE_MENU = f"share/kio/servicemenus/{APP_ID}.compose-names.desktop"
NAUTILUS_EXTENSION = "share/nautilus-python/extensions/tovalin_dove_compose_names.py"
# desktop-file-validate knows KDE's service menus only as entries of an unknown type: what it
# says about that type and nothing else.
SERVICE_TYPE_ERRORS = {
    'error: required key "Name" in group "Desktop Entry" is not present',
    'error: key "MimeType" is present in group "Desktop Entry", but the type is "Service" '
    'while this key is only valid for type "Application"',
    'error: key "Actions" is present in group "Desktop Entry", but the type is "Service" '
    'while this key is only valid for type "Application"',
    'error: (will be fatal in the future): value "all/all;" for key "MimeType" in group '
    '"Desktop Entry" contains value "all/all" which is an invalid MIME type: "all" is an '
    'unregistered media type',
}
INSTALLED = [
    "bin/tovalin-dove",
    "bin/tovalin-nfc",
    "bin/tovalin-rename",
    "share/tovalin-dove/translations/tovalin-dove_ja.qm",
    "share/tovalin-dove/translations/tovalin-dove_ko.qm",
    f"share/dbus-1/services/{APP_ID}.service",
    "share/man/man1/tovalin-dove.1.gz",
    "share/man/man1/tovalin-nfc.1.gz",
    "share/man/man1/tovalin-rename.1.gz",
    f"share/applications/{APP_ID}.desktop",
    f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"share/metainfo/{APP_ID}.metainfo.xml",
    SERVICE_MENU,
    NAUTILUS_EXTENSION,
    "share/doc/tovalin-dove/copyright",
]


def run(*args, **kwargs):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=240, **kwargs)


def package_of_linked_library(program, soname_prefix):
    """The Debian package (libicu72 on Debian 12, libicu76 on 13...) holding the library that
    the dynamic linker loads for `program`."""
    for line in run("ldd", program).stdout.splitlines():
        name, _, location = line.strip().partition(" => ")
        if name.startswith(soname_prefix):
            path = os.path.realpath(location.split(" (")[0])
            owner = run("dpkg-query", "-S", path)
            if owner.returncode != 0:  # merged /usr: dpkg knows the /lib spelling
                owner = run("dpkg-query", "-S", path.removeprefix("/usr"))
            return owner.stdout.split(":")[0]
    raise AssertionError(f"{program} does not load {soname_prefix}")


class InstallTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory(prefix="dove-install-")
        self.addCleanup(tmp.cleanup)
        self.prefix = tmp.name
        r = run("cmake", "--install", BUILD, "--prefix", self.prefix)
        self.assertEqual(r.returncode, 0, r.stderr)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_files_are_in_place_and_the_metadata_is_valid(self):
        for relative in INSTALLED:
            self.assertTrue(os.path.isfile(self.path(relative)), relative)
        for program in ("bin/tovalin-dove", "bin/tovalin-nfc", "bin/tovalin-rename"):
            self.assertTrue(os.access(self.path(program), os.X_OK), program)

        desktop = self.path(f"share/applications/{APP_ID}.desktop")
        r = run("desktop-file-validate", desktop)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        r = run("appstreamcli", "validate", "--no-net", metainfo)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

        # The entry starts what was installed, under the names the icon and metadata use.
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        main = entry["Desktop Entry"]
        self.assertEqual(main["Exec"], "tovalin-dove")
        self.assertTrue(os.path.isfile(self.path("bin/" + main["Exec"])))
        self.assertEqual(main["Icon"], APP_ID)
        self.assertEqual(main["Actions"], "Convert;Preferences;")
        self.assertEqual(entry["Desktop Action Convert"]["Exec"], "tovalin-dove --convert")
        self.assertEqual(entry["Desktop Action Preferences"]["Exec"], "tovalin-dove --preferences")
        # Docks match the windows by their class (WM_CLASS), which the program sets.
        self.assertEqual(main["StartupWMClass"], "tovalin-dove")
        # Japanese and Korean for every text a desktop shows from the entry.
        for language in ("ja", "ko"):
            for section, key in (("Desktop Entry", "Name"), ("Desktop Entry", "Comment"),
                                 ("Desktop Entry", "GenericName"),
                                 ("Desktop Action Convert", "Name"),
                                 ("Desktop Action Preferences", "Name")):
                self.assertIn(f"{key}[{language}]", entry[section], (section, key, language))
        component = ET.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        self.assertEqual({s.get(lang) for s in component.findall("summary")}, {None, "ja", "ko"})
        # The licence: the same in the metadata and the package's copyright file.
        self.assertEqual(component.findtext("project_license"), "GPL-3.0-or-later")
        with open(self.path("share/doc/tovalin-dove/copyright"), encoding="utf-8") as f:
            copyright_file = f.read()
        self.assertIn("\nLicense: GPL-3.0-or-later\n", copyright_file)
        self.assertIn("/usr/share/common-licenses/GPL-3", copyright_file)

        # The session bus starts the installed program by its absolute path.
        service = configparser.ConfigParser(interpolation=None)
        service.optionxform = str
        service.read(self.path(f"share/dbus-1/services/{APP_ID}.service"), encoding="utf-8")
        self.assertEqual(dict(service["D-BUS Service"]),
                         {"Name": APP_ID,
                          "Exec": self.path("bin/tovalin-dove") + " --background"})

        # The manual pages render without a warning, each naming the version.
        for page in ("tovalin-dove.1.gz", "tovalin-nfc.1.gz", "tovalin-rename.1.gz"):
            r = run("man", "--warnings", "-l", self.path("share/man/man1/" + page),
                    env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_STDERR="1"))
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stderr, "", page)
            self.assertIn("NAME", r.stdout)
            self.assertIn("Tovalin Dove " + VERSION, r.stdout)
            if page.startswith("tovalin-rename"):
                self.assertIn("RENAME_NOREPLACE", r.stdout)
        self.assertEqual(ET.parse(self.path(f"share/icons/hicolor/scalable/apps/{APP_ID}.svg"))
                         .getroot().tag, "{http://www.w3.org/2000/svg}svg")

        # The installed program runs from its new place.
        r = run(self.path("bin/tovalin-dove"), "--version",
                env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
        self.assertEqual(r.stdout, f"tovalin-dove {VERSION}\n")
        for program in ("tovalin-nfc", "tovalin-rename"):
            r = run(self.path("bin/" + program), "--version")
            self.assertEqual(r.stdout, f"{program} {VERSION}\n")

    def test_file_manager_entries_run_the_window_with_the_paths(self):
        menu = self.path(SERVICE_MENU)
        r = run("desktop-file-validate", menu)
        said = {line.removeprefix(menu + ": ") for line in (r.stdout + r.stderr).splitlines()}
        self.assertLessEqual(said, SERVICE_TYPE_ERRORS)
        # Dolphin reads it for every file and folder, and runs it only when it is executable
        # or in a system folder.
        self.assertTrue(os.access(menu, os.X_OK))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(menu, encoding="utf-8")
        main = entry["Desktop Entry"]
        self.assertEqual((main["Type"], main["X-KDE-ServiceTypes"], main["MimeType"]),
                         ("Service", "KonqPopupMenu/Plugin", "all/all;"))
        action = entry["Desktop Action " + main["Actions"].rstrip(";")]
        self.assertEqual(action["Exec"], "tovalin-dove --compose-names %F")
        self.assertEqual(action["Icon"], APP_ID)
        names = {key: value for key, value in action.items() if key.startswith("Name")}
        self.assertEqual(names["Name"], "Compose File Names (NFC)")
        self.assertEqual(set(names), {"Name", "Name[ja]", "Name[ko]"})

        # The Nautilus extension, loaded with stand-ins for the modules nautilus-python gives
        # it: an item on local files that starts the window with their paths as arguments.
        probe = f"""
import runpy, sys, types
spawned = []
class MenuItem:
    def __init__(self, **properties): self.properties, self.handlers = properties, []
    def connect(self, signal, handler, *data): self.handlers.append((handler, data))
class Location:
    def __init__(self, path): self.path = path
    def get_path(self): return self.path
class File:
    def __init__(self, path): self.location = Location(path)
    def get_location(self): return self.location
gi = types.ModuleType("gi"); repository = types.ModuleType("gi.repository")
repository.GObject = types.SimpleNamespace(GObject=type("GObject", (), {{}}))
repository.Nautilus = types.SimpleNamespace(MenuProvider=type("MenuProvider", (), {{}}),
                                            MenuItem=MenuItem)
repository.GLib = types.SimpleNamespace(
    SpawnFlags=types.SimpleNamespace(SEARCH_PATH=2),
    spawn_async=lambda argv, flags: spawned.append((argv, flags)))
gi.repository = repository
sys.modules.update({{"gi": gi, "gi.repository": repository}})
provider = runpy.run_path({self.path(NAUTILUS_EXTENSION)!r})["ComposeFileNames"]()
assert provider.get_file_items([File(None)]) == [], "a remote file got the item"
item, = provider.get_file_items([File("/tmp/Cafe\u0301"), File("/tmp/a b\\nc")])
for handler, data in item.handlers:
    handler(item, *data)
print(item.properties["label"])
print(spawned)
"""
        for language, label in (("en", "Compose File Names (NFC)"),
                                ("ja", "ファイル名を合成 (NFC)"), ("ko", "파일 이름 합성 (NFC)")):
            with self.subTest(language=language):
                r = run("python3", "-c", probe, env=dict(os.environ, LANGUAGE=language))
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout.splitlines(), [
                    label, "[(['tovalin-dove', '--compose-names', '--', '/tmp/Cafe\u0301', "
                    "'/tmp/a b\\nc'], 2)]"])

    def test_the_debian_package_holds_the_installed_files(self):
        with tempfile.TemporaryDirectory(prefix="dove-deb-") as out:
            r = run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB",
                    "-B", out, cwd=BUILD)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            self.assertEqual(len(debs), 1, os.listdir(out))
            deb = os.path.join(out, debs[0])

            fields = {}
            for line in run("dpkg-deb", "-f", deb).stdout.splitlines():
                if line[:1] not in (" ", ""):
                    key, _, value = line.partition(": ")
                    fields[key] = value
            self.assertEqual(fields["Package"], "tovalin-dove")
            self.assertEqual(fields["Version"], VERSION)
            self.assertEqual(fields["Section"], "utils")
            self.assertEqual(fields["Maintainer"], "Tovalin Dove developers <dove@example.org>")
            depends = fields["Depends"]
            # dpkg-shlibdeps found the libraries; the platform plugin is named by hand.
            icu = package_of_linked_library(os.path.join(BUILD, "app", "tovalin-dove"), "libicuuc.so")
            for package in ("libqt6widgets6", "libqt6dbus6", icu, "qt6-qpa-plugins"):
                self.assertIn(package, depends)
            self.assertIn("python3-nautilus", fields["Suggests"])

            listing = run("dpkg-deb", "-c", deb).stdout
            files = {line.split()[-1].removeprefix("./") for line in listing.splitlines()}
            for relative in INSTALLED:
                self.assertIn("usr/" + relative, files)

            # In the package, the bus service names the program where the package puts it.
            unpacked = os.path.join(out, "root")
            self.assertEqual(run("dpkg-deb", "-x", deb, unpacked).returncode, 0)
            with open(os.path.join(unpacked, f"usr/share/dbus-1/services/{APP_ID}.service")) as f:
                self.assertIn("Exec=/usr/bin/tovalin-dove --background\n", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
