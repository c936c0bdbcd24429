#!/usr/bin/env python3
"""Turns the JSON files of peers.sh into the table of README.md and a chart, peers.png next to
this script (drawn by gnuplot): for each input, the CPU time (user + system, mean of the runs)
of each program, and how many times that of tovalin-nfc it is.
    peers_chart.py DATA KIND..."""
import json
import os
import subprocess
import sys
import tempfile

NAMES = {"ja_nfd": "Japanese NFD", "ko_nfd": "Korean NFD", "fr_de_nfd": "French/German NFD",
         "vi_nfd": "Vietnamese NFD"}


def main():
    data, kinds = sys.argv[1], sys.argv[2:]
    rows = {}
    tools = []
    checks = {}
    for kind in kinds:
        results = json.load(open(os.path.join(data, f"peers-{kind}.json")))["results"]
        rows[kind] = {r["command"]: (r["user"] + r["system"], r["min"]) for r in results}
        tools = [r["command"] for r in results]
        with open(os.path.join(data, f"peers-{kind}.checks")) as f:
            checks[kind] = dict(line.strip().split("=") for line in f if "=" in line)

    print("| input (16 MiB) | " + " | ".join(tools) + " |")
    print("|---|" + "---:|" * len(tools))
    for kind in kinds:
        base = rows[kind]["tovalin-nfc"][0]
        cells = []
        for tool in tools:
            cpu, _ = rows[kind][tool]
            note = "" if checks[kind].get(tool) == "same" else " (wrong)"
            cells.append(f"{cpu * 1e3:,.0f} ms ({cpu / base:.1f}x){note}")
        print(f"| {NAMES.get(kind, kind)} | " + " | ".join(cells) + " |")

    # A clustered bar chart: one cluster per input, one bar per program, in milliseconds.
    with tempfile.TemporaryDirectory() as tmp:
        table = os.path.join(tmp, "peers.dat")
        with open(table, "w") as f:
            f.write("input " + " ".join(f'"{t}"' for t in tools) + "\n")
            for kind in kinds:
                f.write(f'"{NAMES.get(kind, kind)}" ' +
                        " ".join(f"{rows[kind][t][0] * 1e3:.1f}" for t in tools) + "\n")
        out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers.png")
        script = f"""
set terminal pngcairo size 1000,520 font "DejaVu Sans,11" noenhanced
set output "{out}"
set title "NFC of 16 MiB of decomposed text, whole process: CPU time (user + system), lower is better"
set ylabel "milliseconds (logarithmic)"
set logscale y
set format y "%.0f"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set key top left
set grid ytics
set yrange [10:*]
set xtics nomirror
plot for [c=2:{len(tools) + 1}] "{table}" using c:xtic(1) title columnheader(c)
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
    print(f"\nchart: {out}")


if __name__ == "__main__":
    main()
