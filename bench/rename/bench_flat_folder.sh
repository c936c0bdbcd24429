#!/usr/bin/env bash
# Peak memory of tovalin-rename on one flat folder of 1,000,000 names that all change (each
# "résumé-N.txt" decomposed), on a tmpfs in a private mount namespace (as root): a dry run,
# then --apply. The README's bound for such a folder is 64 MiB.
#   bench/rename/bench_flat_folder.sh [COUNT]     (BUILD may point elsewhere)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build-bench}
count=${1:-1000000}
rename=$build/tools/rename/tovalin-rename
[ -x "$rename" ] || {
    echo "bench_flat_folder.sh: build $rename first (bench/README.md)" >&2
    exit 2
}

exec unshare -m --propagation private bash -s "$rename" "$count" <<'INSIDE'
set -euo pipefail
rename=$1
count=$2
dir=$(mktemp -d /tmp/tovalin-flat-XXXXXX)
mount -t tmpfs -o size=2g,nr_inodes=0 tmpfs "$dir"
trap 'umount "$dir"; rmdir "$dir"' EXIT
python3 - "$dir" "$count" <<'PY'
import os, sys, unicodedata
folder, count = sys.argv[1], int(sys.argv[2])
word = unicodedata.normalize("NFD", "r\u00E9sum\u00E9")
for i in range(count):
    os.close(os.open(os.path.join(folder, f"{word}-{i}.txt"), os.O_CREAT | os.O_WRONLY, 0o644))
PY
/usr/bin/time -f "$count names, dry run: %M KiB peak, %e s" "$rename" "$dir" -r >/dev/null
/usr/bin/time -f "$count names, --apply: %M KiB peak, %e s" "$rename" --apply -r "$dir" >/dev/null
INSIDE
