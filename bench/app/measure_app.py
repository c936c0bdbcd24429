#!/usr/bin/env python3
"""Whole-program measurements under Xvfb: start to hot key registered, idle wake-ups and idle
resident memory, and hot key to clipboard written as another application sees it.

    python3 bench/app/measure_app.py build-rel
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "integration"))
from harness import SUPER_F14, Dove, XServer, wait_until  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build-rel"
binary = os.path.join(build, "app", "tovalin-dove")
shim = os.path.join(build, "bench", "app", "libgrab_timestamp.so")


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if "ctxt_switches" in line:
                    total += int(line.split()[1])
    return total


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1])


def start_to_grab(x, config_home):
    env = x.env(XDG_CONFIG_HOME=config_home, LD_PRELOAD=os.path.abspath(shim), QT_QPA_PLATFORM="xcb")
    t0 = time.time()
    p = subprocess.Popen([binary], env=env, stderr=subprocess.PIPE, text=True)
    line = p.stderr.readline()
    while line and not line.startswith("first-grab"):
        line = p.stderr.readline()
    p.terminate()
    p.wait()
    return (float(line.split()[1]) - t0) * 1000


# Without RandR there is no gamma to fade, so the conversion is timed without the fades.
with XServer(extra_args=["-extension", "RANDR"]) as x:
    with tempfile.TemporaryDirectory() as config:
        os.makedirs(f"{config}/tovalin-dove")
        with open(f"{config}/tovalin-dove/tovalin-dove.pref", "w") as f:
            f.write('{"FKey": "F14", "Modifiers": "command", "IsWarningCombiningCharacters": true,'
                    ' "IsWarningEmojiModifiers": true}')
        times = [start_to_grab(x, config) for _ in range(10)]
        print(f"start to hot key registered (preference file present): median {statistics.median(times):.1f} ms,"
              f" max {max(times):.1f} ms over {len(times)} starts")

    with Dove(x, binary=binary) as dove:
        time.sleep(2)
        before = context_switches(dove.process.pid)
        time.sleep(10)
        after = context_switches(dove.process.pid)
        print(f"idle: {after - before} context switches in 10 s, RSS {rss_kib(dove.process.pid) / 1024:.1f} MiB")

        for size in (1 << 10, 1 << 20, 16 << 20):
            unit = "\u3053\u308C\u306F\u304B\u3099 e\u0301t\u00E9 \u212B text\n"
            text = (unit * (size // len(unit.encode()) + 1)).encode()[:size].decode(errors="ignore")
            expected = subprocess.run([os.path.join(build, "tools", "nfc", "tovalin-nfc")],
                                      input=text.encode(), capture_output=True).stdout.decode()
            samples = []
            for _ in range(3):
                x.put_clipboard(text)
                t0 = time.monotonic()
                x.key(SUPER_F14)
                # The program owns the clipboard (it offers TIMESTAMP, xclip does not) once it
                # has written the result.
                wait_until(lambda: "TIMESTAMP" in x.clipboard_targets(), timeout=60, interval=0.002)
                samples.append((time.monotonic() - t0) * 1000)
                assert x.clipboard(timeout=120) == expected
            print(f"hot key (xdotool) to clipboard written, {size} bytes: median {statistics.median(samples):.0f} ms")
