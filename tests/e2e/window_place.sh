# The window out of full screen on a 1024 x 768 desktop: centred at first, never smaller than
# 400 x 300 (the window manager is told so, and the game holds it there itself, as there is no
# window manager here), back at its own size and place after full screen, and there again at the
# next start, kept on the desktop when the place kept lies off it. A start also removes what a
# write cut off by a kill left behind, and nothing else.
source "$(dirname "$0")/lib.bash"

copy_data
own_display 1024x768
file="$XDG_CONFIG_HOME/varrok/settings.ini"
mkdir -p "$(dirname "$file")"
echo "2 1 0 40" >"$work/save.writing-AbC123"
echo "music_volume = 10" >"$file.writing-x9Y8z7"
touch -d '-5 minutes' "$work/save.writing-AbC123" "$file.writing-x9Y8z7"
echo "2 1 0 40" >"$work/save.backup"
echo "2 1 0 40" >"$work/save.writing-NoW123"

window() { xdotool search --name "^The Varrok Beta 5" 2>/dev/null | head -n 1 || true; }
# "x y widthxheight" of the game's window; "none" while it is being made anew.
geometry() {
    local id
    id=$(window)
    [ -n "$id" ] || { echo none; return 0; }
    xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Position:/ {split($2, p, ",")} /Geometry:/ {g = $2}
                                                        END {print p[1], p[2], g}' || echo none
}
expect_geometry() {
    local wanted=$1 what=$2 now
    for _ in $(seq 1 30); do
        now=$(geometry)
        [ "$now" = "$wanted" ] && return 0
        sleep 0.1
    done
    fail "$what: the window is at $now, not $wanted"
}

start_game --windowed
wait_for_window
expect_geometry "112 84 800x600" "a first window"
[ ! -e "$work/save.writing-AbC123" ] || fail "the save's unfinished write is still there"
[ ! -e "$file.writing-x9Y8z7" ] || fail "the settings' unfinished write is still there"
[ -e "$work/save.backup" ] && [ -e "$work/save.writing-NoW123" ] || fail "a file that is no unfinished write went"
grep -q "^main(): removed \./save\.writing-AbC123, left by a write that was cut off$" "$work/log.txt" ||
    fail "the removal is not in the log"

xprop -id "$(window)" WM_NORMAL_HINTS | grep -q "program specified minimum size: 400 by 300" ||
    fail "the window manager is not told the smallest size: $(xprop -id "$(window)" WM_NORMAL_HINTS)"
xdotool windowsize "$(window)" 200 100
expect_geometry "112 84 400x300" "made smaller than the smallest"

xdotool windowsize "$(window)" 640 480
xdotool windowmove "$(window)" 50 40
expect_geometry "50 40 640x480" "moved and resized"
wait_for_menu
xdotool key alt+Return
expect_geometry "0 0 1024x768" "full screen"
sleep 0.5
xdotool key alt+Return
expect_geometry "50 40 640x480" "back from full screen"
close_and_check
grep -qx 'window_size = 640 x 480' "$file" || fail "the size was not kept: $(cat "$file")"
grep -qx 'window_position = 50, 40' "$file" || fail "the place was not kept: $(cat "$file")"

rm -f "$work/log.txt"
start_game --windowed
wait_for_window
expect_geometry "50 40 640x480" "the next start"
kill -TERM "$pid"
wait_for_exit

# A place off this desktop (another monitor, once) is moved onto it.
sed -i 's/^window_position = .*/window_position = 3000, -200/' "$file"
start_game --windowed
wait_for_window
expect_geometry "384 0 640x480" "a place kept off the desktop"
kill -TERM "$pid"
wait_for_exit
echo "PASS"
