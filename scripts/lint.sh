#!/usr/bin/env bash
# The checks that read the sources without building them: clang-format over the C++ files
# (check-format.sh), pyflakes over every Python file and shellcheck over every shell script
# (the *.sh files and .ci/run). Fails on any finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The project's files of one kind, build trees and caches left out.
project_files() {
    find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune -o -type f \
        \( "$@" \) -print | sort
}

status=0
bash scripts/check-format.sh || status=1
mapfile -t python_files < <(project_files -name '*.py')
pyflakes3 "${python_files[@]}" || status=1
mapfile -t shell_files < <(project_files -name '*.sh' -o -path ./.ci/run)
shellcheck "${shell_files[@]}" || status=1
# Qt 6.8's QTRY_* macros narrow their time-out to int in the test's own code, which GCC 14's
# -Wconversion fails on Debian 13 only: the tests wait with tests/unit/WaitFor.h instead.
if grep -rn --include='*.cpp' --include='*.h' -E '\bQTRY_(VERIFY|COMPARE)\(' tests; then
    echo "lint.sh: use WAIT_VERIFY/WAIT_COMPARE (tests/unit/WaitFor.h) instead of QTRY_*" >&2
    status=1
fi
[ "$status" -eq 0 ] || echo "lint.sh: findings above" >&2
exit "$status"
