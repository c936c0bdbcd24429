#!/usr/bin/env python3
"""Every #include "..." of the program's and tools' sources runs in a direction that
ARCHITECTURE.md allows: the table below is that document's table of layers. A wrong include
fails with its file and line."""
import fnmatch
import os
import re
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))

# The core libraries: GUI-free, each including only itself. keys/ (key combinations) may
# be included by platform/, prefs/, hotkey/ and ui/.
CORE = ["text", "fileio", "keys"]

# A folder, and the folders its sources may include from (itself always). The longest folder
# that holds a file decides.
MAY_INCLUDE = {
    "text": [],
    "fileio": [],
    "keys": [],
    "i18n": [],
    "prefs": ["fileio", "keys"],
    "platform": ["i18n", "text", "fileio", "keys"],
    "hotkey": ["platform", "prefs", "i18n", "text", "keys"],
    "ui": ["hotkey", "platform", "prefs", "i18n", "text", "keys"],
    # The window that composes file names works with the renamer's own walk and rules.
    "ui/rename": ["i18n", "text", "tools/rename"],
    "app": ["ui", "ui/rename", "hotkey", "platform", "prefs", "i18n", "text", "fileio", "keys"],
    "tools": ["text", "fileio", "i18n"],
    "tools/rename": ["tools", "text", "fileio", "i18n"],
}

# Headers the build writes, included by their name alone, and who may include them.
GENERATED = {
    "ProductInfo.h": list(MAY_INCLUDE),
    "DesktopEntry.h": ["platform/xdg"],
    "*-client.h": ["platform/wayland"],
    "*-code.inc": ["platform/wayland"],
    "*.moc": list(MAY_INCLUDE),
}

# Folders of the tree that are no part of the layers: they may include anything.
UNCHECKED = ["tests", "bench", "fuzz", "build*", ".*", "cmake", "data", "resources", "scripts"]

SOURCE_SUFFIXES = (".h", ".cpp", ".inc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative, folders):
    """The longest of `folders` that holds the file `relative`, or None."""
    matches = [f for f in folders if relative == f or relative.startswith(f + "/")]
    return max(matches, key=len) if matches else None


def allowed(includer, included):
    """Whether the source `includer` (relative path) may include `included`."""
    if "/" not in included:
        for pattern, folders in GENERATED.items():
            if fnmatch.fnmatch(included, pattern):
                return folder_of(includer, folders) is not None
        return False
    own = folder_of(includer, MAY_INCLUDE)
    target = folder_of(included, MAY_INCLUDE)
    return own is not None and target is not None and (
        target == own or target in MAY_INCLUDE[own])


def violations(root):
    """'file:line: #include "x"' for every include the table does not allow, and for every
    source in a folder the table does not name."""
    found = []
    for directory, subdirs, files in os.walk(root):
        relative_dir = os.path.relpath(directory, root)
        top = relative_dir.split(os.sep)[0]
        if relative_dir != "." and any(fnmatch.fnmatch(top, p) for p in UNCHECKED):
            subdirs[:] = []
            continue
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            relative = os.path.normpath(os.path.join(relative_dir, name)).replace(os.sep, "/")
            if folder_of(relative, MAY_INCLUDE) is None:
                found.append(f"{relative}: in a folder that ARCHITECTURE.md's table does not name")
                continue
            with open(os.path.join(directory, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if match and not allowed(relative, match.group(1)):
                        found.append(f'{relative}:{number}: #include "{match.group(1)}"')
    return found


class IncludeDirectionsTest(unittest.TestCase):
    def test_the_tree_includes_only_downwards_and_sideways_where_allowed(self):
        found = violations(SOURCE_DIR)
        self.assertEqual(found, [], "includes against ARCHITECTURE.md:\n" + "\n".join(found))

    def test_the_check_sees_a_wrong_include(self):
        rows = [
            ("text/A.cpp", "text/B.h", True),
            ("text/A.cpp", "prefs/Preferences.h", False),
            ("keys/Combination.cpp", "text/Utf8.h", False),
            ("prefs/Preferences.cpp", "fileio/SmallFile.h", True),
            ("prefs/Preferences.cpp", "platform/Session.h", False),
            ("platform/x11/X.cpp", "platform/qt/QtAlerts.h", True),
            ("platform/x11/X.cpp", "hotkey/Hotkey.h", False),
            ("hotkey/Conversion.cpp", "keys/Combination.h", True),
            ("ui/settings/W.cpp", "app/App.h", False),
            ("app/main.cpp", "ui/menus/TrayIcon.h", True),
            ("tools/nfc/main.cpp", "platform/Session.h", False),
            ("platform/xdg/Autostart.cpp", "DesktopEntry.h", True),
            ("ui/menus/TrayIcon.cpp", "DesktopEntry.h", False),
            ("i18n/Localization.h", "ProductInfo.h", True),
            ("text/A.cpp", "Unknown.h", False),
            ("newfolder/A.cpp", "text/Utf8.h", None),
        ]
        for includer, included, ok in rows:
            with self.subTest(includer=includer, included=included), \
                    tempfile.TemporaryDirectory() as root:
                path = os.path.join(root, includer)
                os.makedirs(os.path.dirname(path))
                with open(path, "w", encoding="utf-8") as f:
                    f.write(f'// a source\n#include "{included}"\n')
                found = violations(root)
                if ok:
                    self.assertEqual(found, [])
                elif ok is None:
                    self.assertEqual(found, [f"{includer}: in a folder that ARCHITECTURE.md's "
                                             "table does not name"])
                else:
                    self.assertEqual(found, [f'{includer}:2: #include "{included}"'])


if __name__ == "__main__":
    unittest.main(verbosity=2, argv=sys.argv[:1])
