# Closing the window: during the logos it waits for the menus, which then end the game; on the
# menus, after a full-screen toggle, it ends the game at once. Both runs end normally.
source "$(dirname "$0")/lib.bash"

copy_data
start_game
wait_for_window
sleep 1
"$xclose" "$title" || fail "no window to close"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "a close request cut the logos short"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^loading ./images/screens/start_exit.png$' "$work/log.txt" || fail "the close did not wait for the menus"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line after closing during the logos: $(last_lines 1)"

rm -f "$work/log.txt" "$work/profiler.txt"
start_game
wait_for_window
wait_for_menu
xdotool key alt+Return
sleep 1
kill -0 "$pid" 2>/dev/null || fail "Alt+Return ended the game"
wait_for_window
"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"

grep -qE '^Log started [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}$' <(head -n 1 "$work/log.txt") \
    || fail "first line: $(head -n 1 "$work/log.txt")"
[ -z "$(sed -n 2p "$work/log.txt")" ] || fail "second line is not empty"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
! grep -q 'EXCEPTION' "$work/log.txt" || fail "an exception was logged"
grep -qE '^ {56}main +[0-9]+\.[0-9]{4} 100\.00$' "$work/profiler.txt" || fail "profiler.txt: $(cat "$work/profiler.txt")"
[ "$(grep -cE '^ +main +[0-9]' "$work/profiler.txt")" -eq 3 ] || fail "profiler.txt does not hold three blocks"
echo "PASS"
