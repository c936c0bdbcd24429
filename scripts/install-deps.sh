#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ clang libclang-rt-14-dev clang-format clang-tidy pkg-config python3
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev
    libgl-dev libicu-dev libpcre2-dev uuid-dev
    libxcb1-dev libxcb-randr0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
    libwayland-dev libwayland-bin
    libbenchmark-dev
    # run time
    qt6-qpa-plugins libqt6svg6 fonts-noto-cjk
    qt6-translations-l10n # Qt's standard buttons in Japanese and Korean
    # tests: data, X servers and outside clients
    unicode-data xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    x11-xkb-utils xclip xdotool imagemagick dbus dbus-x11 trayer desktop-file-utils appstream hyperfine
    man-db # the manual page rendered without warnings (tests/integration/install)
    dunst # a real notification daemon for the notification tests
    time # benchmarks: /usr/bin/time for peak memory (bench/README.md)
    libutf8proc-dev icu-devtools gnuplot-nox # benchmarks: peers (uconv) and the chart
    # tests: real Wayland compositors, their portals and outside clients
    sway xwayland wl-clipboard wtype foot grim
    kwin-wayland xdg-desktop-portal xdg-desktop-portal-kde qtwayland5 qdbus-qt5 qt6-wayland
    mutter gnome-settings-daemon-common libglib2.0-bin x11-utils
    gnome-shell gnome-settings-daemon # a whole GNOME Shell session with gsd-media-keys
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
