# The screens around the levels, as a player meets them: logos, the start menu, a difficulty,
# the intro, level 1, the cheated statistics, saving, the menus again and loading the save;
# the third difficulty once unlocked; the level-select keys and the credits. A picture of
# every screen is kept in $E2E_SHOTS when that is set.
source "$(dirname "$0")/lib.bash"

copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }
look() { shot "$1"; keep "$1"; }

start_game
wait_for_window
sleep 1.2
look logo
wait_for_menu
look menu_start
xdotool key h
sleep 0.5
look menu_howto
xdotool key Escape
sleep 0.3
xdotool key space
sleep 0.5
look menu_difficulty
xdotool key F3   # locked without a "badass" file
sleep 0.5
grep -q 'oneManArmy' "$work/log.txt" && fail "F3 worked without the badass file"
xdotool key F1
wait_for_log '^loadImage\(\): Loading \./images/cutscenes/intro0\.png$' 10
sleep 1.5
look intro
xdotool key Escape
wait_for_log '^Reading Map at level1\.lvl$' 10
sleep 2
look level1
xdotool key End
wait_for_log '^loading \./images/screens/level_end_stats_cheats\.png$' 5
sleep 0.5
look stats_cheated
xdotool key F1
sleep 0.5
[ -f "$work/save" ] || fail "F1 wrote no save"
grep -qE '^2 0 1 [0-9]+$' "$work/save" || fail "the save holds: $(cat "$work/save")"
look stats_saved
# A second F1 would write the same line again: a marker in its place shows whether it did.
saved=$(cat "$work/save")
printf 'marker' > "$work/save"
xdotool key F1   # only once per screen
sleep 0.3
[ "$(cat "$work/save")" = "marker" ] || fail "the second F1 wrote the save again"
printf '%s' "$saved" > "$work/save"
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 1
xdotool key F1
wait_for_log '^Reading Map at level2\.lvl$' 10
sleep 1
look level2
xdotool key Next   # PageDown: give up
wait_for_log '^loading \./images/screens/level_failure\.png$' 10
sleep 0.5
look failure
xdotool key space
sleep 1
[ "$(grep -c '^Reading Map at level2.lvl$' "$work/log.txt")" -eq 2 ] || fail "Space after a failure did not try the level again"
close_and_check

# A broken save: the load-failure sound and the start screen, nothing else.
echo "garbage" > "$work/save"
echo "You rule and kick ass!" > "$work/badass"
rm -f "$work/log.txt"
start_game
wait_for_window
wait_for_menu
grep -q '^loading ./images/screens/difficulty_badass.png$' "$work/log.txt" || fail "the third difficulty is not on offer"
xdotool key F1
sleep 0.5
grep -q '^loadSavedGame(): not loaded: ' "$work/log.txt" || fail "the broken save was not refused"
grep -q '^Reading Map' "$work/log.txt" && fail "a broken save started a level"
xdotool key space
sleep 0.5
look menu_difficulty_badass
xdotool key F3
wait_for_log '^loadSoundBuffer\(\): Loading \./sounds/menu/oneManArmy\.ogg$' 5
wait_for_log '^loadImage\(\): Loading \./images/cutscenes/intro0\.png$' 10
sleep 0.5
xdotool key Escape
wait_for_log '^Reading Map at level1\.lvl$' 10
sleep 1
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 1
xdotool key ctrl+shift+8
wait_for_log '^Reading Map at level8\.lvl$' 10
sleep 1
xdotool key Escape
sleep 1.5
xdotool key c
wait_for_log '^Reading Map at credits\.lvl$' 10
sleep 2
look credits
close_and_check
echo "PASS"
