#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over the project's own sources, in parallel, and
fails on any finding.

usage: tidy.py BUILD_DIR [JOBS]

BUILD_DIR must be built already: its compile_commands.json says how each source is compiled,
and ninja's dependency log says which files each one reads. A source whose compile command and
project files (itself and the project headers it includes), the .clang-tidy file and the
clang-tidy version are unchanged since it last passed is not checked again; the stamps live in
BUILD_DIR/tidy-stamps.
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The program's sources; tests, benchmarks and the fuzz target are not checked.
FOLDERS = ("text", "keys", "fileio", "prefs", "i18n", "platform", "hotkey", "ui", "app", "tools")
HEADER_FILTER = "^" + ROOT + "/(" + "|".join(FOLDERS) + ")/"


def project_file(path):
    rel = os.path.relpath(path, ROOT)
    return not rel.startswith("..") and rel.split(os.sep)[0] in FOLDERS


def read_deps(build_dir):
    """{absolute object path: [absolute project files it was built from]} from ninja."""
    result = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True,
                            text=True, check=False)
    deps, current = {}, None
    for line in result.stdout.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = os.path.normpath(os.path.join(build_dir, line.split(":", 1)[0]))
            deps[current] = []
        elif current is not None:
            path = os.path.normpath(os.path.join(build_dir, line.strip()))
            if project_file(path):
                deps[current].append(path)
    return deps


def digest(*parts, files=()):
    h = hashlib.sha256()
    for part in parts:
        h.update(part.encode() + b"\0")
    for path in sorted(set(files)):
        h.update(path.encode() + b"\0")
        try:
            with open(path, "rb") as f:
                h.update(f.read())
        except OSError:
            h.update(b"<missing>")
    return h.hexdigest()


def main():
    build_dir = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 2)
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    deps = read_deps(build_dir)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True,
                             check=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy")) as f:
        config = f.read()

    stamps = os.path.join(build_dir, "tidy-stamps")
    os.makedirs(stamps, exist_ok=True)
    todo, seen = [], set()
    for entry in commands:
        source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        # A source built for several targets (the text core's variants) is checked once.
        if source in seen or not project_file(source):
            continue
        seen.add(source)
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        words = shlex.split(command)
        obj = entry.get("output") or (words[words.index("-o") + 1] if "-o" in words else "")
        obj = os.path.normpath(os.path.join(entry["directory"], obj))
        files = deps.get(obj) or [source]
        stamp = os.path.join(stamps, digest(version, config, command, files=[source, *files]))
        if not os.path.exists(stamp):
            todo.append((source, stamp))

    def check(item):
        source, stamp = item
        r = subprocess.run(["clang-tidy", "-p", build_dir, "--quiet",
                            "--header-filter=" + HEADER_FILTER, source],
                           capture_output=True, text=True, check=False)
        if r.returncode == 0:
            open(stamp, "w").close()
            return None
        return f"{os.path.relpath(source, ROOT)}:\n{r.stdout}{r.stderr}"

    print(f"clang-tidy: {len(todo)} of {len(seen)} sources to check, {jobs} at a time",
          flush=True)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        failures = [f for f in pool.map(check, todo) if f]
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"clang-tidy: findings in {len(failures)} source(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
