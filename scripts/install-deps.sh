#!/usr/bin/env bash
# Installs the Debian packages of the groups named (scripts/debian-packages.txt), all groups
# when none is named:
#   install-deps.sh [GROUP...]      groups: build run check bench test wayland
# Only what is missing is installed (dpkg-query first), so a second run returns at once.
# As root it runs apt-get itself, else through sudo.
set -euo pipefail
list="$(dirname "$0")/debian-packages.txt"

# Each line of the list: GROUP PACKAGE... with "#" starting a comment.
declare -A groups=()
while read -r group names; do
    groups[$group]+=" $names"
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list")

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${!groups[@]}")
packages=()
for group in "${wanted[@]}"; do
    if [ -z "${groups[$group]+set}" ]; then
        echo "install-deps.sh: no group '$group' in $list (groups: ${!groups[*]})" >&2
        exit 2
    fi
    read -r -a names <<< "${groups[$group]}"
    packages+=("${names[@]}")
done

# One dpkg-query for all of them; a package it does not know is missing too.
mapfile -t wanted_packages < <(printf '%s\n' "${packages[@]}" | sort -u)
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted_packages[@]}" \
                             2>/dev/null | awk '/ install ok installed$/ { print $1 }' | sort -u)
mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted_packages[@]}") \
                                <(printf '%s\n' "${installed[@]}"))
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "install-deps.sh: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
