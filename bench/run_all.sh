#!/usr/bin/env bash
# Every measurement of bench/README.md, in order. Takes about an hour on two cores (uconv in
# the peer comparison alone takes minutes per run).
#   bench/run_all.sh            (BUILD and DATA may point elsewhere)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-/tmp/tovalin-bench}
mkdir -p "$data"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTOVALIN_TESTS=OFF -DTOVALIN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target bench_nfc make_bench_text plain_icu_nfc nfc_peak_memory \
    tovalin-nfc utf8proc_nfc

echo "== bench_nfc (fastest of 7 repetitions)"
"$build/bench/bench_nfc" --benchmark_repetitions=7 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_out="$data/bench_nfc.json" --benchmark_out_format=json >/dev/null
python3 "$root/bench/summarize.py" "$data/bench_nfc.json"

echo "== whole process: tovalin-nfc against plain_icu_nfc"
for f in ascii-16M ascii-256M ja_nfd-16M ja_nfd-256M; do
    kind=${f%-*} size=${f##*-}
    [ -f "$data/$f.txt" ] || "$build/bench/make_bench_text" "$kind" "$size" "$data/$f.txt"
    runs=15
    [ "$size" = 256M ] && runs=5
    hyperfine --warmup 1 --runs "$runs" --export-markdown "$data/hyperfine-$f.md" \
        --export-json "$data/hyperfine-$f.json" \
        -n "tovalin-nfc $f" "$build/tools/nfc/tovalin-nfc $data/$f.txt > /dev/null" \
        -n "plain_icu_nfc $f" "$build/bench/plain_icu_nfc $data/$f.txt > /dev/null"
done

echo "== whole process, side by side with the peers (16 MiB of decomposed text)"
BUILD="$build" DATA="$data" bash "$root/bench/peers.sh"

echo "== memory: protected NFC of one whole text (peak resident size over the base)"
for f in ascii-16M ja_nfd-16M ascii-256M ja_nfd-256M; do
    echo -n "$f: " && "$build/bench/nfc_peak_memory" --scans "$data/$f.txt"
done

echo "== memory: tovalin-nfc on 1 GiB, from a file and from a pipe"
[ -f "$data/ja_nfd-1G.txt" ] || "$build/bench/make_bench_text" ja_nfd 1G "$data/ja_nfd-1G.txt"
/usr/bin/time -f "file: %M KiB max RSS, %e s" "$build/tools/nfc/tovalin-nfc" "$data/ja_nfd-1G.txt" >/dev/null
# shellcheck disable=SC2002 # what is measured is the filter reading a pipe, not the file
cat "$data/ja_nfd-1G.txt" | /usr/bin/time -f "pipe: %M KiB max RSS, %e s" "$build/tools/nfc/tovalin-nfc" >/dev/null
/usr/bin/time -f "plain_icu_nfc: %M KiB max RSS, %e s" "$build/bench/plain_icu_nfc" "$data/ja_nfd-1G.txt" >/dev/null

echo "== tovalin-rename over a generated tree"
BUILD="$build" DATA="$data" bash "$root/bench/rename/bench_rename.sh"
