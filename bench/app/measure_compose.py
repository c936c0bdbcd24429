#!/usr/bin/env python3
"""Compose Every Copy under Xvfb: what watching the clipboard costs while nothing is copied
(context switches, the wake-ups, over a minute, and resident memory, with the setting off and
on), and the time from a copy (xclip) until the composed text is the clipboard's, as another
application sees it.

    python3 bench/app/measure_compose.py build-rel [SECONDS]
"""
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "integration"))
from harness import Dove, XServer, wait_until  # noqa: E402

build = sys.argv[1] if len(sys.argv) > 1 else "build-rel"
idle_s = int(sys.argv[2]) if len(sys.argv) > 2 else 60
binary = os.path.join(build, "app", "tovalin-dove")


def context_switches(pid):
    """Voluntary and involuntary, of every thread: each is a wake-up or a preemption."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            total += sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
    return total


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS"))


PREFS = {"FKey": "F14", "Modifiers": "command", "IsWarningCombiningCharacters": True,
         "IsWarningEmojiModifiers": True}


def dove_with(x, on):
    """The program with the setting `on`, started by `with`."""
    dove = Dove(x, binary=binary)
    dove.write_prefs(json.dumps(dict(PREFS, IsComposingEveryCopy=on)))
    return dove


def idle(dove):
    time.sleep(2)  # start-up settles
    before = context_switches(dove.process.pid)
    time.sleep(idle_s)
    after = context_switches(dove.process.pid)
    return (after - before) * 60 / idle_s, rss_kib(dove.process.pid) / 1024


# A copy is composed without a fade, so the display's gamma makes no difference here.
with XServer() as x:
    for on in (False, True):
        with dove_with(x, on) as dove:
            switches, rss = idle(dove)
            print(f"idle, Compose Every Copy {'on' if on else 'off'}: {switches:.0f} context "
                  f"switches per minute, RSS {rss:.1f} MiB")

    with dove_with(x, True) as dove:
        time.sleep(2)
        for size in (64, 1 << 10, 1 << 20):
            unit = "\u3053\u308C\u306F\u304B\u3099 e\u0301t\u00E9 \u212B text\n"
            text = (unit * (size // len(unit.encode()) + 1)).encode()[:size].decode(
                errors="ignore")
            samples = []
            for _ in range(5):
                x.put_clipboard("warm-up " + str(time.monotonic()))
                time.sleep(0.5)
                t0 = time.monotonic()
                x.put_clipboard(text)
                # The program owns the clipboard (it offers TIMESTAMP, xclip does not) once it
                # has written the composed text.
                wait_until(lambda: "TIMESTAMP" in x.clipboard_targets(), timeout=60,
                           interval=0.002)
                samples.append((time.monotonic() - t0) * 1000)
            print(f"copy (xclip) to composed text on the clipboard, {size} bytes: median "
                  f"{statistics.median(samples):.0f} ms (the quiet time, 300 ms, included)")
