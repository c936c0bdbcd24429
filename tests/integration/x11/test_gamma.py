#!/usr/bin/env python3
"""The RandR display gamma end to end: x11_gamma_probe fades the display of its own Xorg
(dummy video driver, real CRTC gamma ramps); the ramp is read back by a second probe process.

usage: test_gamma.py CASE PROBE
"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Probe, check, main, require_tools, run, skip_unless, x_server  # noqa: E402

CLIPBOARD_TEXT = "kept on the clipboard while fading"


def ramp(probe, env):
    """The first display's ramp as {"red": [...], ...}, or None when it has none."""
    lines = run([probe, "--dump"], env).splitlines()
    if lines == ["no ramp"]:
        return None
    return {name: [int(v) for v in values] for name, *values in map(str.split, lines[1:])}


def start_xorg():
    require_tools("Xorg", "xrandr", "xclip")
    skip_unless(os.geteuid() == 0, "Xorg with the dummy driver needs root here")
    skip_unless(os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so"),
                "xserver-xorg-video-dummy is not installed")
    return x_server("xorg")


def set_gamma(env, gamma):
    """Gives the primary output a ramp that no made-up linear ramp equals."""
    outputs = [line.split()[0] for line in run(["xrandr"], env).splitlines()
               if " connected" in line]
    check(outputs, "xrandr lists no connected output")
    run(["xrandr", "--output", outputs[0], "--gamma", gamma], env)


def check_scaled(dimmed, saved, factor):
    for channel in ("red", "green", "blue"):
        for got, full in zip(dimmed[channel], saved[channel]):
            check(abs(got - full * factor) <= 1,
                  f"{channel}: {got} is not {factor} of the saved {full}")


def fade(probe):
    with start_xorg() as env:
        for gamma in ("0.8:0.9:1.0", "1.2:1.0:0.7"):
            # Each cycle starts from the ramp in place at the time, whoever set it.
            set_gamma(env, gamma)
            saved = ramp(probe, env)
            check(saved and saved["red"] != saved["blue"], f"no distinct ramp: {saved}")
            with Probe([probe], env) as p:
                p.expect("ready")
                p.send("fade 850 20")
                p.expect("faded 850")
                check_scaled(ramp(probe, env), saved, 0.85)
                p.send("fade 1000 20")
                p.expect("faded 1000")
                check(ramp(probe, env) == saved, "the fade up did not end on the saved ramp")
                p.finish()


def terminate(probe):
    """SIGTERM in the middle of a fade puts the saved ramp back; the clipboard is served
    while the display fades."""
    with start_xorg() as env:
        set_gamma(env, "0.8:0.9:1.0")
        saved = ramp(probe, env)
        with Probe([probe, "--clipboard", CLIPBOARD_TEXT], env) as p:
            p.expect("ready")
            p.send("fade 850 3600")  # one minute
            deadline = time.monotonic() + 20
            while (dimming := ramp(probe, env)) == saved:
                check(time.monotonic() < deadline, "the ramp never changed")
                time.sleep(0.05)
            check(all(d <= s for c in saved for d, s in zip(dimming[c], saved[c])),
                  "the fade brightened the display")
            served = run(["xclip", "-o", "-selection", "clipboard"], env)
            check(served == CLIPBOARD_TEXT, f"clipboard during the fade: {served!r}")
            p.signal(signal.SIGTERM)
        check(ramp(probe, env) == saved, "SIGTERM mid-fade did not restore the saved ramp")


def no_ramp(probe):
    """Without RandR the fade does nothing and returns at once (not after ten minutes)."""
    require_tools("Xvfb")
    with x_server("xvfb", ["-extension", "RANDR"]) as env:
        check(ramp(probe, env) is None, "a ramp without RandR")
        with Probe([probe], env) as p:
            p.expect("ready")
            p.send("fade 850 36000")
            p.expect("faded 850")
            p.send("restore")
            p.expect("restored")
            p.finish()


if __name__ == "__main__":
    main({"fade": fade, "terminate": terminate, "no_ramp": no_ramp})
