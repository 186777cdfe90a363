# The settings screen from the start menu: a volume turned down and jump bound to K are kept in
# the settings file when the screen is left; at the next start a line the game cannot use is
# named in the log with its number, and K jumps.
source "$(dirname "$0")/lib.bash"

copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }
file="$XDG_CONFIG_HOME/varrok/settings.ini"

start_game
wait_for_window
wait_for_menu
xdotool key o
sleep 1
xdotool key Left Left
# Past the volumes, full screen, scaling, flashes, timer, ghost, language, run left and run right
# to jump.
for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool key Down; done
xdotool key Return
sleep 0.3
xdotool key k
sleep 0.5
shot settings
keep settings
xdotool key Escape
sleep 0.5
[ -f "$file" ] || fail "leaving the settings screen wrote no $file"
grep -qx 'music_volume = 80' "$file" || fail "the music volume was not kept: $(cat "$file")"
grep -qx 'jump = K, Space, I, Up' "$file" || fail "the binding was not kept: $(cat "$file")"
close_and_check

# The next start reads it: a line that cannot be used is named with its number.
echo "speed = 11" >> "$file"
lines=$(wc -l < "$file")
rm -f "$work/log.txt"
start_game --windowed
start_level1
grep -q "^loadSettings(): $file:$lines: speed: no such setting; the default is used$" "$work/log.txt" ||
    fail "the bad line was not named in the log"
sleep 2
# The sky at the top of the picture moves only with the camera, which follows the hero up.
sky() { convert "$work/$1.png" -crop 800x100+0+0 +repage "$work/$1-sky.png"; }
differs() { compare -metric AE "$work/$1-sky.png" "$work/$2-sky.png" null: 2>&1 || true; }
shot standing
sleep 0.3
shot still_standing
xdotool keydown k   # jump, as bound
sleep 0.4
shot jumping
xdotool keyup k
for name in standing still_standing jumping; do
    sky "$name"
    keep "$name"
done
[ "$(differs standing still_standing)" -lt 50 ] || fail "the camera moves by itself: $(differs standing still_standing)"
[ "$(differs standing jumping)" -gt 1000 ] || fail "K did not jump: $(differs standing jumping) pixels changed"
close_and_check
echo "PASS"
