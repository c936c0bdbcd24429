#!/usr/bin/env bash
# Installs what building and running need (the build and run package groups), builds the
# program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" build run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVALIN_TESTS=OFF \
    -DTOVALIN_BENCH=OFF
cmake --build "$root/build"
exec "$root/build/app/tovalin-dove" "$@"
