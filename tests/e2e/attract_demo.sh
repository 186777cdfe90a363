# Nobody at the start menu for 30 s: the game shows its recorded run of level 1 under "DEMO",
# and the key that ends it does nothing else: Space does not begin a game, so the Escape after
# it ends the game from the start menu.
source "$(dirname "$0")/lib.bash"

copy_data
cp -r "$data/replays" "$work/"
start_game
wait_for_window
wait_for_menu
wait_for_log '^runAttractDemo\(\): level 1, [0-9]+ frames$' 40
sleep 3
grep -q '^runAttractDemo(): ended' "$work/log.txt" && fail "the demo ended by itself"
xdotool key space
wait_for_log '^runAttractDemo\(\): ended after [0-9]+ frames$' 10
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
echo "PASS"
