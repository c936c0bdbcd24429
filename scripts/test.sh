#!/usr/bin/env bash
# The gate: installs what is missing (every package group), runs the static checks (lint.sh:
# clang-format, pyflakes, shellcheck), builds everything with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (so the fuzz target builds too) and the benchmarks with warnings as
# errors, builds everything again with GCC at -O2 (its warnings differ from clang's, and some
# appear only with optimization), runs clang-tidy over the program's sources and then the
# whole suite. On Debian 12 the same build and suite then run again on Debian 13
# (scripts/test-debian13.sh, in a Debian 13 root it makes); TOVALIN_DEBIAN13=0 leaves that lane
# out, and on a Debian 13 machine the suite runs once, there. Arguments go to ctest in both
# lanes: `scripts/test.sh -L unit` runs one tier.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/lint.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DTOVALIN_SANITIZE=ON -DTOVALIN_FUZZ=ON -DTOVALIN_WERROR=ON \
    -DTOVALIN_BENCH=ON
cmake --build "$root/build-test"
cmake -S "$root" -B "$root/build-gcc" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DTOVALIN_TESTS=ON -DTOVALIN_BENCH=ON -DTOVALIN_WERROR=ON
cmake --build "$root/build-gcc"
python3 "$root/scripts/tidy.py" "$root/build-test"
cd "$root/build-test"
# Every test belongs to a tier, so that `ctest -L TIER` runs each one somewhere.
tiers='^(unit|fuzz|filter|rename|x11|wayland|install)$'
if ctest -N -LE "$tiers" | grep -E '^ +Test +#'; then
    echo "test.sh: the tests above have none of the labels $tiers (tests/**/CMakeLists.txt)" >&2
    exit 1
fi
# As many tests at a time as there are cores: each has its own X server, bus, config folder
# and namespaces, and most of their time is spent waiting on other processes.
status=0
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" "$@" || status=$?
release=$(sed -n 's/^VERSION_ID="\?\([0-9]*\).*/\1/p' /etc/os-release)
[ "$status" -eq 0 ] || echo "test.sh: failures above (Debian $release)" >&2

if [ "$release" = 12 ] && [ "${TOVALIN_DEBIAN13:-1}" != 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo) # for mmdebstrap, unshare and chroot
    "${as_root[@]}" bash "$root/scripts/test-debian13.sh" "$@" || status=1
fi
exit "$status"
