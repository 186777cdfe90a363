#!/usr/bin/env bash
# Checks the Debian packages that packaging/build-deb.sh made, as a maintainer does before an
# upload: blhc reads the build's log for the hardening flags on every compile and link line;
# autopkgtest runs debian/tests against the packages installed on this machine (its null
# testbed) and takes them out again; piuparts installs and purges them in a fresh chroot of the
# Debian release the packages were built on (Debian 12 here), upgrades to them from the
# packages in PREVIOUS_DIR, an earlier build (made with `packaging/build-deb.sh PREVIOUS_DIR
# COMMIT`; the upgrade is left out without one), then removes them without purging and installs
# them again. Runs as root and fetches the chroot from Debian's archive; ends with status 0 when
# all three pass.
# Usage: packaging/check-debian.sh [DEB_DIR [PREVIOUS_DIR]]   (defaults build/deb, build/deb-previous)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
debs=$(cd "${1:-$here/build/deb}" && pwd)
previous=${2:-$here/build/deb-previous}
mirror=${VARROK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
results=$here/build/check-debian
[ "$(id -u)" -eq 0 ] || { echo "check-debian: autopkgtest's null testbed and piuparts need root" >&2; exit 1; }

packages_of() {
    local dir=$1
    shopt -s nullglob
    local found=("$dir"/varrok_*.deb "$dir"/varrok-data_*.deb)
    shopt -u nullglob
    [ ${#found[@]} -eq 2 ] || { echo "check-debian: no varrok and varrok-data packages in $dir" >&2; exit 1; }
    printf '%s\n' "${found[@]}"
}
mapfile -t new < <(packages_of "$debs")
commit=$(cat "$debs/commit")
version=$(dpkg-deb -f "${new[0]}" Version)
echo "check-debian: packages $version of $commit in $debs"

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in blhc autopkgtest piuparts debootstrap; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || apt-get install -y --no-install-recommends "${missing[@]}" ||
    { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }

rm -rf "$results"
mkdir -p "$results"
work=$(mktemp -d "${TMPDIR:-/tmp}/varrok-check-XXXXXX")
failed=()

echo "== blhc"
if blhc --all "$debs"/varrok_*.build; then
    echo "blhc: no flag missing in $(ls "$debs"/varrok_*.build)"
else
    failed+=(blhc)
fi

echo "== autopkgtest"
for package in varrok varrok-data; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
        echo "check-debian: $package is installed on this machine; autopkgtest would replace it" >&2
        exit 1
    fi
done
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | LC_ALL=C sort; }
installed >"$work/installed-before"
# The null testbed is this machine: the packages go again, and so do those the tests pulled in,
# however they end; what others install meanwhile, and what it needs, stays.
purge_added() {
    local added gone
    added=$(installed | LC_ALL=C comm -13 "$work/installed-before" -)
    gone=$(grep -xE 'varrok|varrok-data|autopkgtest-satdep' <<<"$added" || true)
    [ -z "$gone" ] || apt-get purge -y $gone >"$work/purge.txt" 2>&1 || { cat "$work/purge.txt" >&2; return 1; }
    gone=$(apt-get -s autoremove | awk '$1 == "Remv" { print $2 }' | LC_ALL=C sort | LC_ALL=C comm -12 - <(echo "$added"))
    [ -z "$gone" ] || apt-get purge -y $gone >>"$work/purge.txt" 2>&1 || { cat "$work/purge.txt" >&2; return 1; }
}
trap 'purge_added || true; rm -rf "$work"' EXIT
mkdir "$work/source"
git -C "$here" archive "$commit" | tar -x -C "$work/source"
status=0
# Its trace goes to its log alone; what the tests print is shown below.
autopkgtest --quiet --output-dir "$results/autopkgtest" "${new[@]}" "$work/source/" -- null >/dev/null ||
    status=$?
purge_added
for output in "$results"/autopkgtest/*-stdout; do
    [ ! -f "$output" ] || sed "s/^/$(basename "$output" -stdout): /" "$output"
done
echo "autopkgtest: status $status, log in $results/autopkgtest/log; the summary:"
cat "$results/autopkgtest/summary" 2>/dev/null || tail -n 30 "$results/autopkgtest/log" 2>/dev/null || true
[ "$status" -eq 0 ] || failed+=(autopkgtest)

echo "== piuparts"
# The chroot has the release as a user's system has it, with its updates, like this build's.
options=(-d "$release" -m "$mirror" --tmpdir "$work"
    --extra-repo "deb $mirror $release-updates main"
    --extra-repo "deb http://deb.debian.org/debian-security $release-security main")
if [ -d "$previous" ]; then
    mapfile -t old < <(packages_of "$previous")
    old_version=$(dpkg-deb -f "${old[0]}" Version)
    # The earlier build offered by a repository of its own, for piuparts to upgrade from. One of
    # the same version gets a lower one, with varrok's dependency on its data to match.
    repository=$work/previous
    mkdir "$repository"
    if dpkg --compare-versions "$old_version" lt "$version"; then
        cp "${old[@]}" "$repository/"
    elif [ "$old_version" = "$version" ]; then
        old_version=$version~previous
        for deb in "${old[@]}"; do
            rm -rf "$work/unpacked"
            dpkg-deb -R "$deb" "$work/unpacked"
            sed -i -e "s/^Version: .*/Version: $old_version/" \
                -e "s/varrok-data (= $version)/varrok-data (= $old_version)/" "$work/unpacked/DEBIAN/control"
            dpkg-deb --root-owner-group -b "$work/unpacked" "$repository/" >/dev/null
        done
    else
        echo "check-debian: the packages in $previous ($old_version) are newer than $version" >&2
        exit 1
    fi
    (cd "$repository" && dpkg-scanpackages . >Packages 2>/dev/null)
    options+=(--bindmount "$repository" --extra-repo "deb [trusted=yes] file://$repository ./")
    echo "piuparts: the upgrade is from $old_version in $previous (commit $(cat "$previous/commit" 2>/dev/null || echo unknown))"
else
    echo "piuparts: no earlier build in $previous, so no upgrade test"
fi
# The chroot is fetched once and kept, as piuparts saved it after setting it up.
chroot=$here/build/piuparts-$release.tar.gz
piuparts_run() {
    local log=$results/$1.out status=0
    echo "piuparts: $2"
    shift 2
    if [ -s "$chroot" ]; then set -- -b "$chroot" "$@"; else set -- -s "$chroot" "$@"; fi
    piuparts "${options[@]}" "$@" "${new[@]}" >"$log" 2>&1 || status=$?
    grep -E 'Unpacking varrok.* over |^[0-9hms.]+ (INFO|ERROR): (PASS|FAIL|SKIP|Can.t test|Reinstalling)' "$log" || true
    [ "$status" -eq 0 ] || { tail -n 30 "$log"; failed+=("piuparts ($log)"); }
}
piuparts_run piuparts "install and purge; upgrade"
# Removed but not purged, the packages leave what a purge takes; installed again, they go on.
piuparts_run piuparts-remove "install, remove, install again and purge" --install-remove-install --no-upgrade-test

if [ ${#failed[@]} -gt 0 ]; then
    echo "check-debian: FAILED: ${failed[*]} (logs in $results)"
    exit 1
fi
echo "check-debian: blhc, autopkgtest and piuparts passed (logs in $results)"
