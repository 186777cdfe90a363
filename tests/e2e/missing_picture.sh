# A picture missing from the data directory ends the game through the last-resort handler,
# which says so in the log and on the terminal and ends with status 1.
source "$(dirname "$0")/lib.bash"

copy_data
rm -f "$work/images/explosions/broad.png"
start_game
wait_for_exit
# A failure is no success: a status of its own, and the same line on the terminal as in the log.
line='FATAL EXCEPTION: FATAL ERROR: "Loading image": ./images/explosions/broad.png does not exist'
[ "$status" -eq 1 ] || fail "exit status $status"
[ "$(grep -c '^FATAL EXCEPTION: ' "$work/log.txt")" -eq 1 ] || fail "not exactly one FATAL EXCEPTION line"
[ "$(last_lines 2 | head -n 1)" = "$line" ] || fail "line before the end: $(last_lines 2 | head -n 1)"
[ "$(cat "$work/terminal.txt")" = "$line" ] || fail "on the terminal: $(cat "$work/terminal.txt")"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
grep -q '^loadImage(): Loading ./images/explosions/broad.png$' "$work/log.txt" || fail "the failing path is not logged"
echo "PASS"
