#!/usr/bin/env bash
# tovalin-rename over a generated tree of 100,000 entries beside `find | wc -l`: a dry run, an
# --apply (the tree copied afresh before each run, untimed) and a dry run over the renamed
# tree; peak memory at 100,000 and 1,000,000 entries.
#   bench/rename/bench_rename.sh          (BUILD and DATA may point elsewhere)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-/tmp/tovalin-bench}
mkdir -p "$data"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTOVALIN_TESTS=OFF -DTOVALIN_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target tovalin-rename
rename=$build/tools/rename/tovalin-rename

for n in 100000 1000000; do
    [ -d "$data/tree-$n.pristine" ] ||
        python3 "$root/bench/rename/make_tree.py" "$n" "$data/tree-$n.pristine"
done
tree=$data/tree-100000
fresh="rm -rf $tree && cp -a $tree.pristine $tree && find $tree > /dev/null"
eval "$fresh"

echo "== 100,000 entries: find, dry run, --apply, dry run over the renamed tree"
hyperfine --warmup 2 --runs 10 --export-markdown "$data/hyperfine-rename-dry.md" \
    -n "find | wc -l" "find $tree | wc -l" \
    -n "tovalin-rename -r (dry run)" "$rename -r $tree > /dev/null"
hyperfine --runs 5 --prepare "$fresh" --export-markdown "$data/hyperfine-rename-apply.md" \
    -n "tovalin-rename -r --apply" "$rename -r --apply $tree > /dev/null"
hyperfine --warmup 2 --runs 10 --export-markdown "$data/hyperfine-rename-done.md" \
    -n "tovalin-rename -r, nothing left to do" "$rename -r $tree > /dev/null"
"$rename" -r "$data/tree-100000.pristine" | tail -1

echo "== peak memory (maximum resident size)"
for n in 100000 1000000; do
    tree=$data/tree-$n
    rm -rf "$tree" && cp -a "$tree.pristine" "$tree"
    /usr/bin/time -f "$n entries, dry run: %M KiB, %e s" "$rename" -r "$tree" >/dev/null
    /usr/bin/time -f "$n entries, --apply: %M KiB, %e s" "$rename" -r --apply "$tree" >/dev/null
    /usr/bin/time -f "$n entries, find | wc -l: %M KiB (find), %e s" find "$tree" >/dev/null
done
rm -rf "$data/tree-100000" "$data/tree-1000000"
