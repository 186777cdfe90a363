#!/usr/bin/env bash
# The real game idling in level 1 full screen, on displays of several sizes in turn, in rounds:
# its peak resident memory, and its CPU time per frame (all threads) over ten seconds at the
# game's own 60 frames a second. Each size has a display of its own, as a player's desktop.
#
#   benchmarks/game_idle.sh BUILD_DIR [ROUNDS] [SIZES...]
#     BUILD_DIR  a build with the game, its data and xclose (build/release, build/bench)
#     ROUNDS     rounds over the sizes (3); SIZES default to 800x600 1920x1080
#
# Needs Xvfb, xdotool and Mesa's software renderer, like the end-to-end tests.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-3}
shift $(( $# >= 2 ? 2 : 1 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(800x600 1920x1080)
here=$(cd "$(dirname "$0")" && pwd)
export ALSOFT_DRIVERS=null

measure() {
    (
        source "$here/../tests/e2e/lib.bash" "$build/game/varrok" "$build/game" "$build/tools/xclose/xclose" "$build"
        copy_data
        own_display "$1"
        start_game
        start_level1
        sleep 5
        ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
        local before after hz
        before=$(ticks)
        sleep 10
        after=$(ticks)
        hz=$(getconf CLK_TCK)
        peak=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
        echo "$1 round $2: peak $peak MiB, CPU $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", t * 1000 / hz / 600 }') ms per frame at 60 frames a second, load $(cut -d' ' -f1 /proc/loadavg)"
        kill -TERM "$pid"
        wait_for_exit
    )
}

for round in $(seq 1 "$rounds"); do
    for size in "${sizes[@]}"; do
        measure "$size" "$round"
    done
done
