#!/usr/bin/env bash
# Fails when clang-format (with the checked-in .clang-format) would change a C++ file of the
# project; `clang-format -i FILE...` makes the change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(find app bench fileio fuzz hotkey i18n keys platform prefs tests text tools ui \
                          -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format --dry-run --Werror "${files[@]}"
