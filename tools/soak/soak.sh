#!/usr/bin/env bash
# The soak: every level there is, played by the bot in a loop for MINUTES in a real window on
# its own virtual display, with cheats, give-up deaths, full-screen switches and explosion
# bursts; two laps at the least. Fails on a sanitizer report, a crash, a fatal line in the
# game's log, or resident memory at the end of the last lap more than 10 % above its size at
# the end of the first. Prints the memory at the end of every lap; the run's files stay in
# BUILD_DIR/soak/.
#
#   tools/soak/soak.sh MINUTES [BUILD_DIR] [FRAMES_PER_LEVEL]
#
# BUILD_DIR defaults to build/test, the sanitized build ./test.sh makes; FRAMES_PER_LEVEL
# (default 1800) is how long a level runs before it is finished with End.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
minutes=${1:?usage: tools/soak/soak.sh MINUTES [BUILD_DIR] [FRAMES_PER_LEVEL]}
build=$(cd "${2:-$here/build/test}" && pwd)
frames=${3:-1800}
soak=$build/tools/soak/varrok-soak
data=$build/game
[ -x "$soak" ] || { echo "no soak driver at $soak: build first (./test.sh)" >&2; exit 2; }

out=$build/soak
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d /tmp/varrok-soak-XXXXXX)
trap 'rm -rf "$work"' EXIT
for dir in images sounds music fonts; do ln -s "$data/$dir" "$work/$dir"; done
for level in "$data"/level[1-8].lvl "$data"/credits.lvl; do
    [ -f "$level" ] && cp "$level" "$work/"
done

export ALSOFT_DRIVERS=null
# The X11 and Mesa drivers' own allocations would drown a leak report; growth shows leaks here.
# A small quarantine, so memory freed in the first lap is in use again by its end.
export ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "soak: $(cd "$work" && ls level*.lvl credits.lvl 2>/dev/null | tr '\n' ' ')for $minutes min, $frames frames a level"
set +e
(cd "$work" && nice -n 10 xvfb-run -a -s "-screen 0 800x600x24" "$soak" --minutes "$minutes" --frames "$frames") \
    >"$out/laps.txt" 2>"$out/terminal.txt"
status=$?
set -e
cp "$work/log.txt" "$out/log.txt" 2>/dev/null || true

grep '^lap ' "$out/laps.txt" | awk '{printf "lap %d: %d MB resident after %d s\n", $2, $3 / 1024, $4}'
problems=()
[ "$status" -eq 0 ] || problems+=("the soak ended with status $status")
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' "$out/terminal.txt"; then
    problems+=("a sanitizer report in $out/terminal.txt")
fi
if [ ! -s "$out/log.txt" ]; then
    problems+=("no log.txt")
elif grep -qE 'FATAL|EXCEPTION' "$out/log.txt"; then
    problems+=("a fatal line in the log: $(grep -m1 -E 'FATAL|EXCEPTION' "$out/log.txt")")
fi
laps=$(grep -c '^lap ' "$out/laps.txt" || true)
if [ "$laps" -lt 2 ]; then
    problems+=("only $laps whole laps: too few to compare memory")
else
    # What leaked stays: the last lap against the first.
    growth=$(awk '/^lap / { if (!first) first = $3; last = $3 } END { printf "%.1f", (last - first) * 100 / first }' \
        "$out/laps.txt")
    echo "memory at the end of the last lap: $growth % above the first"
    awk -v g="$growth" 'BEGIN { exit !(g > 10) }' && problems+=("memory grew by $growth % after the first lap")
fi
if [ ${#problems[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "PASS"
