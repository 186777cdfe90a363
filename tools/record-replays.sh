#!/usr/bin/env bash
# Records the replay suite again: the bot plays every level with a fixed seed and its runs
# become tests/replays/*.rpl, which ./test.sh checks frame by frame; boss.rpl is a second run
# of level 7 that starts just before the boss's gate and the supplies laid out before it (the
# hero moved there with Shift+T in the first frame), so that the whole fight is in the suite
# however the levels before it change. Run it
# after a change that alters how the game plays on purpose, look at what changed, and say why
# in the commit.
#
#   tools/record-replays.sh [BUILD_DIR]     (default: build/test, which ./test.sh makes)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
bot=$build/tools/bot/varrok-bot
out=$here/tests/replays
[ -x "$bot" ] || { echo "no bot at $bot: build first (./test.sh)" >&2; exit 1; }

export ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
run_bot() {
    (cd "$build/game" && xvfb-run -a -s "-screen 0 800x600x24" "$bot" "$@") || true
}

rm -f "$out"/*.rpl
for level in 1 2 3 4 5 6 7 8 credits; do
    file=level$level.lvl
    [ "$level" = credits ] && file=credits.lvl
    [ -f "$build/game/$file" ] || { echo "skipping level $level: no $file"; continue; }
    run_bot --level "$level" --seed 2009 --out "$out/$level.rpl"
done
# On the corridor floor before the cigars, keg and death spreader laid out for the fight, nine
# blocks before the gate block (82, 17).
[ -f "$build/game/level7.lvl" ] && run_bot --level 7 --seed 2009 --teleport $((73 * 64 + 32)) $((17 * 64 - 1)) --out "$out/boss.rpl"
ls -l "$out"
