#!/usr/bin/env bash
# Builds the Debian packages of one commit twice with packaging/build-deb.sh, one build after
# the other in two scratch directories of different depths, with different time zones, locales
# and umasks, and checks that the two sets of .deb files are the same byte for byte.
# Usage: packaging/check-reproducible.sh [COMMIT]     (keeps both sets in build/reproducible)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$here" rev-parse --verify "${1:-HEAD}^{commit}")
out=$here/build/reproducible
rm -rf "$out"
mkdir -p "$out/first/tmp" "$out/second/a/much/deeper/tmp"

echo "check-reproducible: first build of $commit (log: $out/first.log)"
(umask 022 && TMPDIR=$out/first/tmp TZ=UTC LANG=C.UTF-8 \
    "$here/packaging/build-deb.sh" "$out/first" "$commit") >"$out/first.log" 2>&1
echo "check-reproducible: second build (log: $out/second.log)"
(umask 002 && TMPDIR=$out/second/a/much/deeper/tmp TZ=Pacific/Kiritimati LANG=C \
    "$here/packaging/build-deb.sh" "$out/second" "$commit") >"$out/second.log" 2>&1

differ=0
for first in "$out"/first/*.deb; do
    name=$(basename "$first")
    if cmp -s "$first" "$out/second/$name"; then
        echo "same:    $name $(sha256sum <"$first" | cut -d' ' -f1)"
    else
        echo "DIFFERS: $name (diffoscope $first $out/second/$name)"
        differ=1
    fi
done
[ "$(cd "$out/first" && ls ./*.deb)" = "$(cd "$out/second" && ls ./*.deb)" ] || { echo "the builds made different packages"; differ=1; }
exit $differ
