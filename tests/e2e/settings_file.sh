# A settings file the game cannot read (mode 000, with root's power to read anything dropped) is
# left as it is when the settings screen is left without a change; a change replaces it and keeps
# it beside as settings.ini.unreadable. A settings file that cannot be written is said on the
# screen in red ("NOT SAVED: ...") and the file in the way is left as it was.
source "$(dirname "$0")/lib.bash"

copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }
# The pixels of the line below the settings rows that show the red of "NOT SAVED".
red_line() {
    convert "$work/$1.png" -crop 600x30+100+504 +repage \
        -fx '(r > 0.8 && g < 0.4 && b < 0.35) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
file="$XDG_CONFIG_HOME/varrok/settings.ini"
mkdir -p "$(dirname "$file")"
printf '# mine\nmusic_volume = 30\n' >"$file"
chmod 000 "$file"

(cd "$work" && exec setpriv --bounding-set -dac_override,-dac_read_search "$game") >>"$work/terminal.txt" 2>&1 &
pid=$!
wait_for_window
wait_for_menu
grep -q "^loadSettings(): $file cannot be read: Permission denied; the defaults are used$" "$work/log.txt" ||
    fail "the unreadable file is not in the log"
xdotool key o
sleep 1
xdotool key Escape
sleep 0.5
[ "$(stat -c %a "$file")" = 0 ] || fail "leaving the screen unchanged changed the file's mode"
[ "$(cat "$file")" = "$(printf '# mine\nmusic_volume = 30')" ] || fail "leaving the screen unchanged wrote the file"
xdotool key o
sleep 1
xdotool key Left
sleep 0.5
shot kept_aside
keep kept_aside
[ "$(red_line kept_aside)" -lt 20 ] || fail "a red line below the rows when the file was written"
xdotool key Escape
sleep 0.5
grep -qx 'music_volume = 90' "$file" || fail "the change was not written: $(cat "$file")"
[ "$(cat "$file.unreadable")" = "$(printf '# mine\nmusic_volume = 30')" ] || fail "the unreadable file was not kept"
grep -q "^saveSettings(): $file cannot be read: Permission denied; it is kept as $file.unreadable" "$work/log.txt" ||
    fail "the log does not say where the unreadable file is"
close_and_check

# A file where the settings' directory should be.
rm -rf "$XDG_CONFIG_HOME/varrok"
echo "mine" >"$XDG_CONFIG_HOME/varrok"
rm -f "$work/log.txt"
start_game
wait_for_window
wait_for_menu
xdotool key o
sleep 1
xdotool key Left
sleep 0.5
shot not_saved
keep not_saved
[ "$(red_line not_saved)" -gt 150 ] || fail "no NOT SAVED line on the screen: $(red_line not_saved) red pixels"
grep -q "^saveSettings(): $file not written: " "$work/log.txt" || fail "the failed write is not in the log"
xdotool key Escape
sleep 0.5
close_and_check
[ "$(cat "$XDG_CONFIG_HOME/varrok")" = "mine" ] || fail "the file in the way was changed"
echo "PASS"
