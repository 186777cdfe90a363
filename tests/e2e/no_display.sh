# Checking replays and the bot need no display, no X connection and no OpenGL: both run with
# DISPLAY unset. Playing needs a window, and without a display the game says so in one line
# and ends with status 2.
source "$(dirname "$0")/lib.bash"
replays=$(cd "$(dirname "$0")/../replays" && pwd)
bot=$build/tools/bot/varrok-bot
[ -x "$bot" ] || fail "no bot at $bot"

copy_data
headless() { (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$@"); }

set +e
summary=$(headless "$game" --verify "$replays"/*.rpl 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "the replay suite without a display (exit $status): $summary"
echo "$summary" | grep -qE '^[0-9]+ runs, [0-9]+ frames, all hashes match$' || fail "summary: $summary"

# No sound card here, and nothing says to play to none: checking opens no sound card at all, and
# says its summary and nothing else.
set +e
summary=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u ALSOFT_DRIVERS timeout 300 "$game" --verify "$replays/1.rpl" 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "checking with no word about sound (exit $status): $summary"
echo "$summary" | grep -qxE '1 runs, [0-9]+ frames, all hashes match' || fail "checking with no word about sound: $summary"

set +e
message=$(headless "$game" --verify missing.rpl 2>&1)
status=$?
set -e
[ "$status" -eq 2 ] || fail "a missing replay without a display: exit $status: $message"
[ "$message" = "missing.rpl: does not exist" ] || fail "a missing replay: $message"

set +e
output=$(headless "$bot" --level 1 --seed 3 --frames 400 --out bot.rpl 2>&1)
set -e
[ "$output" = "level 1, seed 3: not finished after 401 frames" ] || fail "the bot without a display: $output"
set +e
summary=$(headless "$game" --verify bot.rpl 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "the bot's run without a display (exit $status): $summary"

for mode in "" "--replay bot.rpl"; do
    set +e
    output=$(headless "$game" $mode 2>&1)
    status=$?
    set -e
    [ "$status" -eq 2 ] || fail "varrok $mode without a display: exit $status: $output"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "varrok $mode without a display, not one line: $output"
    [ "$output" = "varrok: no display to open the game's window on (DISPLAY is not set)" ] ||
        fail "varrok $mode without a display: $output"
done
[ ! -e "$work/log.txt" ] || [ "$(tail -n 1 "$work/log.txt")" = "Log ended." ] || fail "log: $(tail -n 3 "$work/log.txt")"
echo "PASS"
