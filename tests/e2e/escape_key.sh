# Escape skips the intro, Escape leaves the level for the menus, and Escape on the start
# screen ends the game normally.
source "$(dirname "$0")/lib.bash"

copy_data
start_game
start_level1
sleep 1
xdotool key Escape
# The menus load their pictures a second time.
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
echo "PASS"
