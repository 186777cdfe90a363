# Switching between full screen and a window 300 times in a level, on a large screen, leaves
# the game's memory where it was within a few MB.
source "$(dirname "$0")/lib.bash"

copy_data
own_display 1920x1080
start_game
start_level1
sleep 2
resident() { awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$pid/status"; }
# Two switches first: the window's first round trip makes what every later one reuses.
xdotool key alt+Return
sleep 0.3
xdotool key alt+Return
sleep 0.5
before=$(resident)
for i in $(seq 1 300); do
    xdotool key alt+Return
    sleep 0.08
done
sleep 1
after=$(resident)
echo "resident memory: $before MiB before 300 switches, $after MiB after"
[ $((after - before)) -le 6 ] || fail "300 switches took $((after - before)) MiB more ($before to $after)"
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 20
close_and_check
echo "PASS"
