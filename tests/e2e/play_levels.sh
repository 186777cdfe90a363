# The real game under Xvfb, driven like a player: the hero walks and fires, Alt+Return keeps
# the level, the End key finishes level 1 and level 2 follows, and the music is heard.
source "$(dirname "$0")/lib.bash"

copy_data
capture_sound

differing() { compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# The band the shots cross from the gun to the aim point, above the campfire, whose flames flicker.
differing_in_line_of_fire() {
    local band=460x95+260+240
    convert "$work/$1.png" -crop $band +repage "$work/band-$1.png"
    convert "$work/$2.png" -crop $band +repage "$work/band-$2.png"
    differing "band-$1" "band-$2"
}

start_game
start_level1
sleep 3              # past the level-start picture
xdotool mousemove 700 250
sleep 0.5
shot idle1
sleep 0.5
shot idle2
xdotool mousedown 1
sleep 1
shot firing
xdotool mouseup 1
sleep 1.5
xdotool keydown d
sleep 1.5
xdotool keyup d
sleep 0.5
shot walked

still=$(differing_in_line_of_fire idle1 idle2)
fired=$(differing_in_line_of_fire idle2 firing)
moved=$(differing idle2 walked)
echo "pixels changed: standing $still, firing $fired, walking $moved"
[ "$fired" -gt $((still + 200)) ] || fail "firing changed nothing on screen ($fired against $still)"
[ "$moved" -gt 20000 ] || fail "walking did not move the view ($moved)"

xdotool key alt+Return
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "Alt+Return ended the game"
[ "$(grep -c '^Reading Map at level1.lvl$' "$work/log.txt")" -eq 1 ] || fail "Alt+Return restarted the level"

xdotool key End
wait_for_log '^loading \./images/screens/level_end_stats_cheats\.png$' 5
sleep 0.5
xdotool key space
wait_for_log '^Reading Map at level2\.lvl$' 5

"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
! grep -q 'EXCEPTION' "$work/log.txt" || fail "an exception was logged"

[ -s "$work/out.wav" ] || fail "no sound was written"
rms=$(sox "$work/out.wav" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
echo "RMS amplitude of what was played: $rms"
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the game was silent (RMS $rms)"
echo "PASS"
