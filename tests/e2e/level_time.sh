# A level's time is its frames: a pause of three seconds in the middle is left out of it, and the
# time the statistics and the record give is the recorded run's frame count, to the frame.
source "$(dirname "$0")/lib.bash"
levelc=$build/tools/levelc/levelc
[ -x "$levelc" ] || fail "no level compiler at $levelc"
copy_data
cat > "$work/tiny.txt" <<'LEVEL'
; A short run to the exit.
grid
=............=
=............W
=............W
##############
end

objects
  StartPosition 1 2
end
LEVEL
"$levelc" "$work/tiny.txt" "$work/tiny.lvl" >/dev/null || fail "the level did not compile"

start_game --windowed --level tiny.lvl --record run.rpl
wait_for_window
wait_for_log 'Reading Map at (.*/)?tiny.lvl' 30
sleep 1
started=$(date +%s.%N)
xdotool key p
sleep 3
xdotool key p
xdotool keydown d
wait_for_log 'noteLevelTime\(\): a new record' 30
finished=$(date +%s.%N)
xdotool keyup d
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"

time=$(sed -nE 's/^noteLevelTime\(\): a new record for level file [0-9a-f]{16} on difficulty 0: ([0-9]+:[0-9]{2}\.[0-9]{2})$/\1/p' "$work/log.txt")
[ -n "$time" ] || fail "no record's time in the log"
game_says --verify run.rpl --level tiny.lvl
[ "$status" -eq 0 ] || fail "the recording does not verify: $said"
frames=$(echo "$said" | sed -nE 's/^1 runs, ([0-9]+) frames, all hashes match$/\1/p')
[ -n "$frames" ] || fail "verify: $said"
seconds=$((frames / 60))
expected=$(printf '%d:%02d.%02d' $((seconds / 60)) $((seconds % 60)) $((frames % 60 * 100 / 60)))
[ "$time" = "$expected" ] || fail "the record's time $time is not the run's $frames frames ($expected)"
# The three seconds of pause are not in it: the level took at least that less than the clock.
awk -v f="$frames" -v a="$started" -v b="$finished" 'BEGIN { exit !(f / 60 < b - a - 2.5) }' ||
    fail "$frames frames for $(awk -v a="$started" -v b="$finished" 'BEGIN { print b - a }') s on the clock with a 3 s pause"
game_says --records
echo "$said" | grep -qE "^level file [0-9a-f]{16} difficulty 0 time $expected frames $frames verified$" ||
    fail "--records: $said"
echo "PASS"
