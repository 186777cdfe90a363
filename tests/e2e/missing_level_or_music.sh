# A missing or damaged level file ends the game through the last-resort handler; missing music
# only leaves the level silent.
source "$(dirname "$0")/lib.bash"

copy_data
rm -rf "$work/music"
start_game
start_level1
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the level did not run without its music"
"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -q 'EXCEPTION' "$work/log.txt" || fail "missing music was fatal"

# A level missing, or cut short, ends the game with status 1 and says why, in the log and on the terminal.
fatal_level() {
    local expected=$1
    rm -f "$work/log.txt"
    : >"$work/terminal.txt"
    start_game
    start_new_game
    wait_for_exit
    [ "$status" -eq 1 ] || fail "exit status $status"
    [ "$(last_lines 2 | head -n 1)" = "$expected" ] || fail "line before the end: $(last_lines 2 | head -n 1)"
    [ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
    grep -qxF "$expected" "$work/terminal.txt" || fail "not on the terminal: $expected"
}
head -c 3000 "$work/level1.lvl" >"$work/cut.lvl"
rm -f "$work/level1.lvl"
fatal_level 'FATAL EXCEPTION: FATAL ERROR: "Error reading map": level1.lvl does not exist'
mv "$work/cut.lvl" "$work/level1.lvl"
fatal_level 'FATAL EXCEPTION: FATAL ERROR: "Error reading map": level1.lvl is damaged'
echo "PASS"
