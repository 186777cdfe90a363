# The game built by Clang plays every run the GCC build recorded, and the other way round: no
# draw of the random numbers may depend on an order of evaluation the compiler chooses.
source "$(dirname "$0")/lib.bash"
replays=$(cd "$(dirname "$0")/../replays" && pwd)
clang=$build/clang/game/varrok
clang_bot=$build/clang/tools/bot/varrok-bot
[ -x "$clang" ] || fail "no game built by Clang at $clang"
[ -x "$clang_bot" ] || fail "no bot built by Clang at $clang_bot"

copy_data
headless() { (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 600 "$@"); }

set +e
summary=$(headless "$clang" --verify "$replays"/*.rpl 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "the suite recorded with GCC's build, played by Clang's (exit $status): $summary"
echo "Clang's build: $summary"

# Barrels chained by the hero's shots, recorded by Clang's bot, checked by GCC's game.
for level in 4 6; do
    # The run is kept whether the bot reached the exit in time or not.
    headless "$clang_bot" --level "$level" --seed 11 --frames 3000 --out "clang$level.rpl" >/dev/null 2>&1 || true
    [ -s "$work/clang$level.rpl" ] || fail "Clang's bot wrote no run of level $level"
done
set +e
summary=$(headless "$game" --verify clang4.rpl clang6.rpl 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "runs recorded with Clang's build, played by GCC's (exit $status): $summary"
echo "GCC's build: $summary"
