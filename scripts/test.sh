#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, so the fuzz target builds too) with warnings as errors,
# builds the programs with GCC too (its warnings differ from clang's), runs clang-tidy over the
# program's sources and then the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check-format.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ -DTOVALIN_SANITIZE=ON -DTOVALIN_FUZZ=ON -DTOVALIN_WERROR=ON
cmake --build "$root/build-test"
cmake -S "$root" -B "$root/build-gcc" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
    -DTOVALIN_TESTS=OFF -DTOVALIN_BENCH=OFF -DTOVALIN_WERROR=ON
cmake --build "$root/build-gcc"
python3 "$root/scripts/tidy.py" "$root/build-test"
cd "$root/build-test"
ctest --output-on-failure --timeout 600 "$@"
