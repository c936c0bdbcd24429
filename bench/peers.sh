#!/usr/bin/env bash
# Whole-process comparison on 16 MiB inputs: tovalin-nfc, the plain ICU program, utf8proc,
# Python's unicodedata, Perl's Unicode::Normalize and `uconv -x any-nfc`, each reading the file
# and writing NFC to /dev/null. Each output is first compared with ICU's NFC. Writes one
# hyperfine JSON file per input to DATA, then the table and the chart (peers_chart.py).
#   bench/peers.sh        (BUILD, DATA, RUNS and INPUTS may be set; BUILD needs the targets
#                          tovalin-nfc, plain_icu_nfc, utf8proc_nfc and make_bench_text)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
data=${DATA:-/tmp/tovalin-bench}
runs=${RUNS:-10}
read -r -a inputs <<<"${INPUTS:-ja_nfd ko_nfd fr_de_nfd vi_nfd}"
mkdir -p "$data"

python=/usr/bin/python3
declare -A tools=(
    [tovalin-nfc]="$build/tools/nfc/tovalin-nfc"
    [plain_icu_nfc]="$build/bench/plain_icu_nfc"
    [utf8proc]="$build/bench/utf8proc_nfc"
    [python]="$python $root/bench/peer_nfc.py"
    [perl]="perl -CSD -MUnicode::Normalize -0777 -ne print(NFC(\$_))"
    [uconv]="uconv -f utf-8 -t utf-8 -x any-nfc"
)
order="tovalin-nfc plain_icu_nfc utf8proc python perl uconv"

for kind in "${inputs[@]}"; do
    file=$data/$kind-16M.txt
    [ -f "$file" ] || "$build/bench/make_bench_text" "$kind" 16M "$file"
    "$build/bench/plain_icu_nfc" "$file" >"$data/$kind-16M.nfc"
    args=()
    checks=()
    for tool in $order; do
        # shellcheck disable=SC2086 # the commands are words on purpose
        if ${tools[$tool]} "$file" | cmp -s - "$data/$kind-16M.nfc"; then
            checks+=("$tool=same")
        else
            checks+=("$tool=differs")
        fi
        args+=(-n "$tool" "${tools[$tool]} $file")
    done
    echo "== $kind: ${checks[*]}"
    # As many runs as fit in a few seconds, at least 2 and at most RUNS: uconv takes minutes.
    hyperfine -N --min-runs 2 --max-runs "$runs" --output=null \
        --export-json "$data/peers-$kind.json" "${args[@]}" >/dev/null
    printf '%s\n' "${checks[@]}" >"$data/peers-$kind.checks"
done
"$python" "$root/bench/peers_chart.py" "$data" "${inputs[@]}"
