# A picture missing from the data directory ends the game through the last-resort handler.
source "$(dirname "$0")/lib.bash"

copy_data
rm -f "$work/images/explosions/broad.png"
start_game
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(grep -c '^FATAL EXCEPTION: ' "$work/log.txt")" -eq 1 ] || fail "not exactly one FATAL EXCEPTION line"
[ "$(last_lines 2 | head -n 1)" = 'FATAL EXCEPTION: FATAL ERROR: "Loading image"' ] \
    || fail "line before the end: $(last_lines 2 | head -n 1)"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
grep -q '^loadImage(): Loading ./images/explosions/broad.png$' "$work/log.txt" || fail "the failing path is not logged"
echo "PASS"
