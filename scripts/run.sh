#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVALIN_TESTS=OFF -DTOVALIN_BENCH=OFF
cmake --build "$root/build"
exec "$root/build/app/tovalin-dove" "$@"
