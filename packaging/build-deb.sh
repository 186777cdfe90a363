#!/usr/bin/env bash
# Builds the Debian packages varrok and varrok-data from a commit of this repository (HEAD
# unless told otherwise) with `dpkg-buildpackage -b -us -uc` in a scratch directory, so the
# build sees only committed files and makes every picture and sound itself, then checks the
# packages and the source with lintian. The .deb files land in OUT_DIR (default build/deb), with
# the build's log (varrok_VERSION_ARCH.build, for blhc).
# Usage: packaging/build-deb.sh [OUT_DIR] [COMMIT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$here/build/deb}" && cd "${1:-$here/build/deb}" && pwd)
commit=$(git -C "$here" rev-parse --verify "${2:-HEAD}^{commit}")
if [ -z "${2:-}" ] && [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
    echo "build-deb: building HEAD ($commit); uncommitted changes are left out" >&2
fi

install_packages() {
    export DEBIAN_FRONTEND=noninteractive
    # The package lists of a fresh machine are empty; refresh them once.
    apt-get "$@" || { apt-get update && apt-get "$@"; }
}

tools=(dpkg-dev build-essential debhelper lintian)
missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    install_packages install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/varrok-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
source=$work/varrok
mkdir "$source"
git -C "$here" archive "$commit" | tar -x -C "$source"

# The package's version is the game's.
cmake_version=$(sed -n 's/^project(varrok VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
package_version=$(cd "$source" && dpkg-parsechangelog -S Version)
[ "$cmake_version" = "$package_version" ] ||
    { echo "build-deb: debian/changelog says $package_version, CMakeLists.txt $cmake_version" >&2; exit 1; }

if ! (cd "$source" && dpkg-checkbuilddeps) 2>/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        (cd "$source" && dpkg-checkbuilddeps) || true
        echo "Run as root: apt-get build-dep $here" >&2
        exit 1
    fi
    install_packages build-dep -y --no-install-recommends "$source/"
fi

# The source package is made only for lintian; it is made first, from the tree as committed.
(cd "$work" && dpkg-source -b varrok >/dev/null)
options=${DEB_BUILD_OPTIONS:-}
[[ "$options" == *parallel=* ]] || options="${options:+$options }parallel=$(nproc)"
build_log=$out/varrok_${package_version}_$(dpkg-architecture -qDEB_HOST_ARCH).build
rm -f "$out"/varrok_*.build
(cd "$source" && DEB_BUILD_OPTIONS=$options nice -n 10 dpkg-buildpackage -b -us -uc) 2>&1 | tee "$build_log"

rm -f "$out"/varrok*_*.deb "$out"/varrok_*.buildinfo "$out"/varrok_*.changes
cp "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out/"
echo "$commit" >"$out/commit"
echo "build-deb: lintian"
lintian --fail-on error,warning --display-info "$work"/*.dsc "$work"/*.changes
echo "build-deb: built $commit into $out:"
(cd "$out" && ls -l ./*.deb && sha256sum ./*.deb)
