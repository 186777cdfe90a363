# Whole multiples with --scale=integer on a wide desktop, centred between black bars with the
# crosshair under the pointer; and a windowed game opens centred on the desktop.
source "$(dirname "$0")/desktop.bash"

check_screen 2560x1080 --scale=integer

# Windowed, the 800 x 600 window lies in the middle of the desktop, all of it on the screen.
own_display 1920x1080
rm -f "$work/log.txt"
start_game --windowed
wait_for_window
sleep 1
geometry=$(xdotool search --name "^The Varrok Beta 5" getwindowgeometry)
echo "$geometry" | grep -q 'Position: 560,240' || fail "the window is not centred: $geometry"
echo "$geometry" | grep -q 'Geometry: 800x600' || fail "the window is not 800 x 600: $geometry"
close_and_check
echo "PASS"
