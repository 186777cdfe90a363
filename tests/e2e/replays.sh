# Replays: the suite recorded by the bot verifies frame by frame; a damaged file is refused
# with exit 2, a cut one is no whole run; --record refuses what is no file of its own; a real
# session recorded with --record verifies too and can be shown again.
source "$(dirname "$0")/lib.bash"
replays=$(cd "$(dirname "$0")/../replays" && pwd)

copy_data
game_says --verify "$replays"/*.rpl
[ "$status" -eq 0 ] || fail "the replay suite does not verify (exit $status): $said"
echo "$said" | grep -qE '^[0-9]+ runs, [0-9]+ frames, all hashes match$' || fail "summary: $said"
echo "suite: $said"

head -c 40 "$(ls "$replays"/*.rpl | head -n 1)" > "$work/cut.rpl"
printf 'garbage' > "$work/garbage.rpl"
for damaged in garbage.rpl missing.rpl; do
    game_says --verify "$damaged"
    [ "$status" -eq 2 ] || fail "$damaged: exit $status"
    echo "$said" | grep -q "^$damaged: " || fail "$damaged: the message does not name the file: $said"
done
# Cut short before its first hash, a file verifies nothing, and says so with status 3.
game_says --verify cut.rpl
[ "$status" -eq 3 ] || fail "cut.rpl: exit $status: $said"
echo "$said" | grep -qE '^1 runs, [0-9]+ frames: no hash covers frames 1 to [0-9]+ of cut.rpl run 1 \(level [0-9]\)$' ||
    fail "cut.rpl: $said"
# Cut right after its first hash (a version 1 record of 13 bytes), every frame matches, but
# the run has no end: status 4.
hash60=$(LC_ALL=C grep -obUaP 'H\x3c\x00\x00\x00' "$replays/1.rpl" | head -n 1 | cut -d: -f1)
head -c $((hash60 + 13)) "$replays/1.rpl" > "$work/cut_at_hash.rpl"
game_says --verify cut_at_hash.rpl
[ "$status" -eq 4 ] || fail "cut_at_hash.rpl: exit $status: $said"
[ "$said" = "1 runs, 60 frames, all hashes match, but the recording is incomplete: cut_at_hash.rpl run 1 (level 1) has no end after frame 60" ] ||
    fail "cut_at_hash.rpl: $said"

# A recording goes to a plain file of the player's own: a FIFO without a reader, the save or a
# level of the game is refused before anything is written.
mkfifo "$work/pipe"
echo "3 1 0 120" > "$work/save"
cp "$work/save" "$work/save.before"
cp "$work/level1.lvl" "$work/level1.before"
while IFS='|' read -r target reason; do
    game_says --record "$target"
    [ "$status" -eq 2 ] || fail "--record $target: exit $status: $said"
    [ "$said" = "varrok: cannot record to $target: $reason" ] || fail "--record $target: $said"
done <<'TARGETS'
pipe|it is a FIFO, not a file
save|it is the saved game, which the game uses itself
level1.lvl|it is the game's level 1, which the game uses itself
TARGETS
cmp -s "$work/save" "$work/save.before" || fail "--record save changed the save"
cmp -s "$work/level1.lvl" "$work/level1.before" || fail "--record level1.lvl changed the level"
rm "$work/save" "$work/save.before" "$work/level1.before"

# A recording that cannot be written is said once, in the log and on the screen, and the game goes on.
# The disk: a file system of its own of one page, taken by another file.
rm -f "$work/log.txt"
mkdir "$work/full"
(cd "$work" && exec unshare --map-root-user --mount sh -c \
    'mount -t tmpfs -o size=4k tmpfs full && echo taken > full/taken && exec "$0" --record full/session.rpl' "$game") \
    >>"$work/terminal.txt" 2>&1 &
pid=$!
start_level1
sleep 2
shot lost
kill -0 "$pid" 2>/dev/null || fail "the game ended when its recording could not be written"
[ "$(grep -c 'recording' "$work/log.txt")" -eq 1 ] || fail "not one line about the recording: $(grep recording "$work/log.txt")"
grep -qx 'ReplayRecorder: cannot write the recording to full/session.rpl: No space left on device; playing on without it' \
    "$work/log.txt" || fail "the log does not say why: $(grep recording "$work/log.txt")"
"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "the game without its recording ended with $status"

# A session played in the window with --record, then checked without it.
rm -f "$work/log.txt"
(cd "$work" && exec "$game" --record session.rpl) >>"$work/terminal.txt" 2>&1 &
pid=$!
start_level1
sleep 1.5
xdotool mousemove 700 250 keydown d mousedown 1
sleep 2
xdotool keyup d mouseup 1 key space
sleep 1
xdotool key End
wait_for_log '^loading \./images/screens/level_end_stats_cheats\.png$' 5
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
"$xclose" "$title" || fail "no window to close"
wait_for_exit
[ "$status" -eq 0 ] || fail "the recorded session ended with $status"
game_says --verify session.rpl
[ "$status" -eq 0 ] || fail "the recorded session does not verify (exit $status): $said"
echo "$said" | grep -qE '^1 runs, [0-9]+ frames, all hashes match$' || fail "session: $said"
echo "session: $said"

(cd "$work" && exec "$game" --replay session.rpl) >>"$work/terminal.txt" 2>&1 &
pid=$!
wait_for_window
wait_for_log '^Reading Map at level1\.lvl$' 10
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "--replay ended with $status"
echo "PASS"
