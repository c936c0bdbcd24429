#!/usr/bin/env python3
"""The X11 global hot keys end to end: x11_hotkey_probe under its own Xvfb, keys pressed by
xdotool as a real keyboard sends them (Debian's default keymap: the physical F14 is keycode
192 with keysym XF86Launch5, F18 is XF86Launch9, F20 XF86AudioMicMute).

usage: test_hotkeys.py CASE PROBE
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from harness import Probe, check, main, require_tools, run, x_server  # noqa: E402

COMMAND_F14 = "107:256"
SENTINEL = "113:256"  # command-F15: pressed after a key that must not fire
SENTINEL_KEYS = "super+XF86Launch6"

# Lock keys toggled one after the other: none, NumLock, NumLock+CapsLock, CapsLock.
LOCK_TOGGLES = [None, "Num_Lock", "Caps_Lock", "Num_Lock"]

# Near misses of command-F14 that must not fire.
NOT_FIRING = ["super+F5", "XF86Launch5", "shift+super+XF86Launch5", "alt+XF86Launch5",
              "ctrl+super+XF86Launch5", "super+XF86Launch7"]

# Combinations of the hot-key tables (key code:modifiers) and the keys that make them.
MODIFIER_ROWS = [
    ("122:4096", "ctrl+F1"),
    ("111:6912", "super+shift+alt+ctrl+F12"),
    ("79:256", "super+XF86Launch9"),
    ("90:512", "shift+XF86AudioMicMute"),
    ("101:2048", "alt+F9"),
]


def started(probe, env, *combinations):
    p = Probe([probe, *combinations], env)
    for combination in combinations:
        p.expect("grabbed " + combination)
    p.expect("ready")
    return p


def press_case(setup):
    def case(probe):
        require_tools("Xvfb", "xdotool", "xmodmap")
        with x_server("xvfb") as env:
            if setup:
                run(["xmodmap", *setup], env)
            with started(probe, env, COMMAND_F14, SENTINEL) as p:
                for toggle in LOCK_TOGGLES:
                    if toggle:
                        run(["xdotool", "key", toggle], env)
                    run(["xdotool", "key", "super+XF86Launch5"], env)
                    p.expect("pressed " + COMMAND_F14)
                for keys in NOT_FIRING:
                    run(["xdotool", "key", keys, SENTINEL_KEYS], env)
                    p.expect("pressed " + SENTINEL)
                p.finish()
    return case


def modifiers(probe):
    require_tools("Xvfb", "xdotool")
    with x_server("xvfb") as env:
        with started(probe, env, *[combination for combination, _ in MODIFIER_ROWS]) as p:
            for combination, keys in MODIFIER_ROWS:
                run(["xdotool", "key", keys], env)
                p.expect("pressed " + combination)
            p.finish()


def conflict(probe):
    require_tools("Xvfb", "xdotool")
    with x_server("xvfb") as env:
        with started(probe, env, COMMAND_F14) as first:
            with Probe([probe, COMMAND_F14], env) as second:
                refusal = second.line()
                check(refusal.startswith(f"error {COMMAND_F14}: ") and "another program" in refusal,
                      f"second grab of the same keys: {refusal!r}")
                second.expect("ready")
                second.finish()
            run(["xdotool", "key", "super+XF86Launch5"], env)
            first.expect("pressed " + COMMAND_F14)

            first.send("ungrab")
            first.expect("ungrabbed")
            with started(probe, env, COMMAND_F14) as third:
                run(["xdotool", "key", "super+XF86Launch5"], env)
                third.expect("pressed " + COMMAND_F14)
                third.finish()
            first.send("ungrab")
            first.expect("ungrabbed")  # and no press reached the first one after its ungrab
            first.finish()


def remap(probe):
    """A key that starts producing F14 after a mapping change is grabbed too."""
    require_tools("Xvfb", "xdotool", "xmodmap")
    with x_server("xvfb") as env:
        with started(probe, env, COMMAND_F14, SENTINEL) as p:
            run(["xmodmap", "-e", "keycode 200 = F14"], env)
            # The grab follows the change after a short settling delay: press until it does.
            deadline = time.monotonic() + 20
            while True:
                run(["xdotool", "key", "super+F14", SENTINEL_KEYS], env)
                first = p.line()
                if first == "pressed " + COMMAND_F14:
                    p.expect("pressed " + SENTINEL)
                    break
                check(first == "pressed " + SENTINEL, f"unexpected {first!r}")
                check(time.monotonic() < deadline, "keycode 200 (now F14) was never grabbed")
                time.sleep(0.1)
            run(["xdotool", "key", "super+XF86Launch5"], env)
            p.expect("pressed " + COMMAND_F14)
            p.finish()


if __name__ == "__main__":
    main({
        "press": press_case(None),
        # NumLock moved from Mod2 to Mod3: the lock variants follow the modifier map.
        "numlock_on_mod3": press_case(["-e", "clear mod2", "-e", "add mod3 = Num_Lock"]),
        "modifiers": modifiers,
        "conflict": conflict,
        "remap": remap,
    })
