#!/usr/bin/env bash
# Installs the Debian packages of the groups named (scripts/debian-packages.txt), all groups
# when none is named:
#   install-deps.sh [GROUP...]      groups: build run check format bench test wayland lanes
# A line GROUP@RELEASE counts only on that Debian release (12, 13), where package names differ.
# Only what is missing is installed (dpkg-query first), so a second run returns at once; the
# test group also makes the locales the localized tests start the program in.
# As root it runs apt-get itself, else through sudo.
set -euo pipefail
list="$(dirname "$0")/debian-packages.txt"

release=$(sed -n 's/^VERSION_ID="\?\([0-9]*\).*/\1/p' /etc/os-release)

# Each line of the list: GROUP[@RELEASE] PACKAGE... with "#" starting a comment.
declare -A groups=()
while read -r group names; do
    case $group in
    *@"$release") group=${group%@*} ;;
    *@*) groups[${group%@*}]+="" && continue ;;
    esac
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

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps.sh: installing ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The localized tests start the program under these; a locale the C library lacks makes Qt warn.
test_locales=(ja_JP.UTF-8 ko_KR.UTF-8)
[[ " ${wanted[*]} " == *" test "* ]] || exit 0
available=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
to_make=()
for name in "${test_locales[@]}"; do
    canonical=$(echo "${name%.*}.utf8" | tr '[:upper:]' '[:lower:]')
    grep -qx "$canonical" <<< "$available" || to_make+=("$name")
done
[ ${#to_make[@]} -gt 0 ] || exit 0
echo "install-deps.sh: making the locales ${to_make[*]}" >&2
for name in "${to_make[@]}"; do
    "${as_root[@]}" sed -i "s/^# *\($name UTF-8\)$/\1/" /etc/locale.gen
done
"${as_root[@]}" locale-gen
