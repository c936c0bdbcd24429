#!/usr/bin/env python3
"""Turns the JSON output of bench_nfc (run with --benchmark_repetitions) into the tables of
README.md: the fastest repetition of each benchmark (CPU time), throughput in MB/s (10^6 bytes
of input per second), and the ratios to ICU."""
import json
import sys

KINDS = ["ascii", "ja_nfc", "ja_nfd", "ko_nfd", "fr_de_nfd", "vi_nfd", "ja_mixed_p0",
         "ja_mixed_p10", "ja_mixed_p100", "ja_mixed_p1120"]
SIZES = ["1KiB", "64KiB", "1MiB", "16MiB"]
SIZE_BYTES = {"1KiB": 1 << 10, "64KiB": 64 << 10, "1MiB": 1 << 20, "16MiB": 16 << 20}


def load(path):
    """(seconds, bytes per second) of the fastest repetition, by benchmark name."""
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "min":
            continue
        name = b.get("run_name", b["name"])
        seconds = b["cpu_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
        if b.get("run_type") == "aggregate" or name not in runs:
            runs[name] = (seconds, b["input_bytes"] / seconds)
    return runs


def main():
    runs = load(sys.argv[1])

    def get(bench, kind, size):
        return runs.get(f"{bench}/{kind}/{size}")

    print("| input | size | NFC_Safety MB/s | ICU NFC MB/s | NFC_Safety / ICU |")
    print("|---|---|---:|---:|---:|")
    for kind in KINDS:
        for size in SIZES:
            safety, icu = get("nfc_safety", kind, size), get("icu_nfc", kind, size)
            if safety and icu:
                print(f"| {kind} | {size} | {safety[1] / 1e6:,.0f} | {icu[1] / 1e6:,.0f} | "
                      f"{safety[1] / icu[1]:.2f}x |")
    print()
    print("| input | " + " | ".join(f"NFC {s}" for s in SIZES[1:]) + " | " +
          " | ".join(f"NFKC {s}" for s in SIZES[1:]) + " |")
    print("|---|" + "---:|" * (2 * len(SIZES[1:])))
    for kind in KINDS:
        cells = []
        for ours, icu in (("form_nfc", "icu_nfc"), ("form_nfkc", "icu_nfkc")):
            for size in SIZES[1:]:
                a, b = get(ours, kind, size), get(icu, kind, size)
                cells.append(f"{a[1] / b[1]:.2f}x" if a and b else "")
        if any(cells):
            print(f"| {kind} | " + " | ".join(cells) + " |")
    print()
    print("| input | size | NFC_Safety µs | marks scan µs | skin-tone scan µs | "
          "(NFC_Safety + scans) / NFC_Safety | all three in one run µs |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for kind in KINDS:
        for size in ["1MiB", "16MiB"]:
            parts = [get(b, kind, size) for b in
                     ("nfc_safety", "scan_marks", "scan_emoji", "nfc_safety_scans")]
            if all(parts):
                t = [p[0] * 1e6 for p in parts]
                print(f"| {kind} | {size} | {t[0]:,.0f} | {t[1]:,.0f} | {t[2]:,.0f} | "
                      f"{(t[0] + t[1] + t[2]) / t[0]:.2f}x | {t[3]:,.0f} |")


if __name__ == "__main__":
    main()
