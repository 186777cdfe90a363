# The mix of a minute of level 1 with fighting (the bot's recorded run, shown at normal speed
# with its sound) as the audio library writes it: loud enough to hear and never clipped.
source "$(dirname "$0")/lib.bash"
replays=$(cd "$(dirname "$0")/../replays" && pwd)

copy_data
capture_sound

(cd "$work" && exec "$game" --replay "$replays/1.rpl") >>"$work/terminal.txt" 2>&1 &
pid=$!
wait_for_window
wait_for_log '^Reading Map at level1\.lvl$' 10
sleep 60
kill -0 "$pid" 2>/dev/null && xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "--replay ended with $status"

[ -s "$work/out.wav" ] || fail "no sound was written"
figures=$(sox "$work/out.wav" -n stat 2>&1)
seconds=$(awk '/^Length/ {print $3}' <<<"$figures")
rms=$(awk '/RMS +amplitude/ {print $3}' <<<"$figures")
highest=$(awk '/^Maximum amplitude/ {print $3}' <<<"$figures")
lowest=$(awk '/^Minimum amplitude/ {print $3}' <<<"$figures")
echo "mix: $seconds s, RMS $rms, samples from $lowest to $highest"
awk -v s="$seconds" 'BEGIN { exit !(s > 45) }' || fail "only $seconds s of sound"
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the mix is silent (RMS $rms)"
# A clipped 16-bit sample sits at full scale: 32767 or -32768.
awk -v h="$highest" -v l="$lowest" 'BEGIN { exit !(h < 0.9999 && l > -0.9999) }' ||
    fail "the mix clips (samples from $lowest to $highest)"
echo "PASS"
