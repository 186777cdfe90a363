# Escape skips the intro, and Escape again leaves the level; with no menus yet, that ends the
# game normally.
source "$(dirname "$0")/lib.bash"

copy_data
start_game
wait_for_window
sleep 1
xdotool key Escape
sleep 2
kill -0 "$pid" 2>/dev/null || fail "skipping the intro ended the game"
grep -q '^Reading Map at level1.lvl$' "$work/log.txt" || fail "the first level did not follow the intro"
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
echo "PASS"
