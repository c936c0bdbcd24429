#!/usr/bin/env bash
# The Debian 13 lane, run from Debian 12 as root: makes a Debian 13 root with mmdebstrap from the
# system's own mirror, copies the checkout in, installs the packages with install-deps.sh there,
# checks the format with Debian 13's clang-format, builds with GCC 14 at -O2 (Release, warnings
# as errors, the tests included) and runs the whole ctest suite inside, in a network namespace
# of its own. The sanitizer build, the fuzzer and clang-tidy run in the Debian 12 lane only: the
# sources are the same, and they would more than double this lane's time. Arguments go to ctest.
#   TOVALIN_DEBIAN13_ROOT=DIR   keep the root in DIR and reuse it on the next run (else a fresh
#                               one under /var/tmp, removed at the end)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/test-debian13.sh"

# Inside the namespaces made by in_root: / of the new root must be a mount point (the Wayland
# tests unshare a mount namespace of their own), with the host's devices, a new /proc and /run.
if [ "${1:-}" = --enter ]; then
    target=$2 network=$3
    shift 3
    mount --bind "$target" "$target"
    mount --rbind /dev "$target/dev"
    mount --rbind /sys "$target/sys"
    mount -t proc proc "$target/proc"
    mount -t tmpfs -o mode=0755 tmpfs "$target/run"
    [ "$network" = host ] || ip link set lo up
    exec chroot "$target" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" "$@"
fi

log() { printf 'test-debian13.sh: %s\n' "$*" >&2; }

# Runs a command in the root; "host" shares the network (package downloads), "private" gives
# it a loopback only. Every mount dies with the namespaces, whichever way the command ends.
in_root() {
    local network=$1
    shift
    local net=(--net)
    [ "$network" = host ] && net=()
    unshare "${net[@]}" --mount --pid --fork --kill-child --propagation private \
        bash "$self" --enter "$target" "$network" "$@"
}

lap() {
    log "$1: $((SECONDS - lap_start)) s"
    lap_start=$SECONDS
}

# The whole run is one function, read before it starts: an edit of this file meanwhile does
# not change a run under way.
main() {
    [ "$(id -u)" -eq 0 ] || { log "needs root (mmdebstrap, unshare, chroot)"; exit 2; }
    command -v mmdebstrap >/dev/null || bash "$root/scripts/install-deps.sh" lanes
    if [ -n "${TOVALIN_DEBIAN13_ROOT:-}" ]; then
        target=$TOVALIN_DEBIAN13_ROOT
    else
        target=$(mktemp -d /var/tmp/tovalin-debian13.XXXXXX)
        # The mounts live in the namespaces only: nothing of the host hangs below the root.
        trap 'rm -rf --one-file-system "$target"' EXIT
    fi
    lap_start=$SECONDS
    local whole_start=$SECONDS

    # The mirror the system already uses; Debian 13's keys are in Debian 12's keyring.
    local mirror
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
    if [ ! -x "$target/usr/bin/apt-get" ]; then
        rmdir "$target" 2>/dev/null || true # mmdebstrap makes it, readable by all
        log "making a Debian 13 root in $target from $mirror"
        mmdebstrap --quiet --variant=minbase \
            --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
            --include=ca-certificates trixie "$target" "deb $mirror trixie main"
        lap "root"
    fi

    # What is tested: the files git knows of in the working tree, with their times (so that a
    # kept root's builds stay valid), which are HEAD's on a clean checkout.
    rm -rf "$target/src"
    mkdir -p "$target/src"
    if [ -z "$(git -C "$root" status --porcelain)" ]; then
        log "testing HEAD $(git -C "$root" rev-parse --short HEAD)"
    else
        log "testing the working tree: HEAD $(git -C "$root" rev-parse --short HEAD)" \
            "with uncommitted changes"
    fi
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && tar --null --files-from=- --ignore-failed-read -c) |
        tar -x -C "$target/src"

    # apt's and dpkg's long output goes to a file, shown when something failed.
    local packages_log="$target/var/log/tovalin-packages.log"
    if ! in_root host bash /src/scripts/install-deps.sh build run format test wayland \
        >"$packages_log" 2>&1; then
        tail -n 40 "$packages_log" >&2
        log "installing the packages failed (Debian 13)"
        exit 1
    fi
    lap "packages"
    # The checked-in style gives the same result under Debian 13's clang-format as under 12's.
    in_root private bash /src/scripts/check-format.sh

    # Built outside /root (mode 0700): the compositors of the tests run as nobody.
    in_root private bash -c 'cmake -S /src -B /build-release -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DTOVALIN_TESTS=ON \
        -DTOVALIN_WERROR=ON >/dev/null && cmake --build /build-release'
    lap "build"

    local status=0
    # The shell stays the namespace's first process (ctest is not its last command, so it is
    # not exec'd) and so reaps the orphans that the tests' programs leave, as an init does:
    # the tests look for a process's end in /proc.
    # shellcheck disable=SC2016 # expanded inside the root
    in_root private bash -c 'cd /build-release && ctest --output-on-failure --timeout 600 \
        --parallel "$(nproc)" "$@"; tests=$?; exit "$tests"' ctest "$@" || status=$?
    lap "tests"
    log "the lane took $((SECONDS - whole_start)) s"
    [ "$status" -eq 0 ] || log "failures above (Debian 13)"
    return "$status"
}

main "$@"
