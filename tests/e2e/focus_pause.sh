# Keys count only while the game's window has the keyboard: with another window focused,
# holding D moves nothing and the level pauses; P goes on. A recorded run with pauses verifies.
# SIGTERM in a level ends the game as a window close does, its recording whole.
source "$(dirname "$0")/lib.bash"

copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }
own_display 1280x1024

# The sky of the level (the window's top 100 rows): it only changes when the camera moves.
sky_differs() {
    convert "$work/$1.png" -crop 800x100+0+0 +repage "$work/sky1.png"
    convert "$work/$2.png" -crop 800x100+0+0 +repage "$work/sky2.png"
    compare -metric AE "$work/sky1.png" "$work/sky2.png" null: 2>&1 || true
}

start_game --windowed --record "$work/run.rpl"
start_level1
game_window=$(xdotool search --name "^The Varrok Beta 5" | head -n 1)
xdotool windowmove "$game_window" 0 0
xdotool mousemove 700 520   # over the ground, away from the sky
sleep 2.5
shot before

# Another window takes the keyboard: D held there is not for the hero, and the level pauses.
xmessage -geometry 300x100+900+100 "another program" &
other=$!
for _ in $(seq 1 50); do
    other_window=$(xdotool search --class xmessage | head -n 1) && [ -n "$other_window" ] && break
    sleep 0.1
done
[ -n "${other_window:-}" ] || fail "no other window"
xdotool windowfocus "$other_window"
sleep 0.5
xdotool keydown d
sleep 1
xdotool keyup d
sleep 0.3
shot away
keep away
[ "$(awk -v a="$(brightness away 800 600 0 0)" -v b="$(brightness before 800 600 0 0)" 'BEGIN { print (a < b * 0.8) }')" = 1 ] ||
    fail "the level did not darken into its pause when the window lost the keyboard"

# Back in the game it stays paused until P; then the hero stands where he stood.
xdotool windowfocus "$game_window"
sleep 0.5
shot back
[ "$(sky_differs away back)" -lt 50 ] || fail "the level went on before P"
xdotool key p
sleep 0.5
shot resumed
[ "$(sky_differs before resumed)" -lt 50 ] || fail "the hero moved while another window had the keyboard"
kill "$other" 2>/dev/null || true

# Holding D in the game's own window does move him: the camera follows once he is past the
# middle of the screen.
xdotool keydown d
moved=0
for _ in $(seq 1 20); do
    sleep 0.5
    shot moved
    [ "$(sky_differs resumed moved)" -gt 1000 ] && moved=1 && break
done
xdotool keyup d
sleep 0.3
[ "$moved" = 1 ] || fail "holding D in the game's window moved nothing"

# P pauses and goes on.
xdotool key p
sleep 0.5
shot paused
keep paused
xdotool keydown d
sleep 0.5
xdotool keyup d
shot still_paused
[ "$(sky_differs paused still_paused)" -lt 50 ] || fail "the paused level moved"
xdotool key p
sleep 0.5
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 0.5
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"

# The run with its pauses plays back to the same hashes, and verifying writes nothing but its log.
cp "$work/profiler.txt" "$work/profiler.played"
(cd "$work" && "$game" --verify "$work/run.rpl") >"$work/verify.txt" 2>&1 || fail "verify: $(cat "$work/verify.txt")"
grep -q 'all hashes match' "$work/verify.txt" || fail "verify: $(cat "$work/verify.txt")"
cmp -s "$work/profiler.txt" "$work/profiler.played" || fail "verifying wrote over the player's profiler.txt"

# SIGTERM in a level: the log ends, the profile is written, the recording is whole.
rm -f "$work/profiler.txt" "$work/log.txt"
start_game --windowed --record "$work/term.rpl"
start_level1
sleep 1.5
kill -TERM "$pid"
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line after SIGTERM: $(last_lines 1)"
[ -s "$work/profiler.txt" ] || fail "no profiler.txt after SIGTERM"
(cd "$work" && "$game" --verify "$work/term.rpl") >"$work/verify.txt" 2>&1 || fail "verify after SIGTERM: $(cat "$work/verify.txt")"
echo "PASS"
