# Started with --editor, F12 in level 1 opens the editor: an AmazonGirl chosen with B and placed
# with E, then S. The first save finds a folder where the copy goes, says why and keeps the
# editor; the second writes level1.lvl.new.txt. That copy, put over level1.lvl, starts with the
# AmazonGirl in it. Without --editor F12 does nothing.
source "$(dirname "$0")/lib.bash"

copy_data
mkdir "$work/level1.lvl.new.txt"
girl='^loadImage\(\): Loading \./images/actors/amazongirl/run0\.png$'

# Where the chooser lays out the enemy icons (in their order, a new row once one reaches 600
# pixels): the middle of the sixth, the AmazonGirl.
x=0 y=0 row=0 i=0
for icon in badbrother/laugh0 longmoan/walk0 skarvel/idle bitter/idle bitter/attack0 amazongirl/idle0; do
    read -r w h < <(identify -format '%w %h\n' "$work/images/actors/$icon.png")
    if [ $i -eq 5 ]; then
        icon_x=$((x + w / 2)) icon_y=$((y + h / 2))
        break
    fi
    row=$((h > row ? h : row))
    x=$((x + w))
    if [ $x -ge 600 ]; then
        y=$((y + row)) row=0 x=0
    fi
    i=$((i + 1))
done

start_game --editor
start_level1
sleep 2
xdotool key F12
sleep 0.5
xdotool mousemove 520 380
sleep 0.5
shot editor
xdotool keydown b
sleep 0.3
xdotool mousemove "$icon_x" "$icon_y"
sleep 0.3
xdotool mousedown 1
sleep 0.3
shot chooser
xdotool mouseup 1
sleep 0.2
xdotool keyup b
xdotool mousemove 520 380
sleep 0.3
xdotool key e
sleep 0.3
shot placed
xdotool key s
wait_for_log '^Editor::save\(\): level1\.lvl\.new\.txt not written: Is a directory; the editor keeps every edit\.$' 5
! grep -q FATAL "$work/log.txt" || fail "a save that failed was logged as fatal"
sleep 0.3
shot refused
rmdir "$work/level1.lvl.new.txt"
xdotool key s
for _ in $(seq 1 50); do
    [ -f "$work/level1.lvl.new.txt" ] && break
    sleep 0.1
done
[ -f "$work/level1.lvl.new.txt" ] || fail "the second S wrote no level1.lvl.new.txt"
sleep 0.3
shot saved
xdotool key F12
sleep 0.5
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
! grep -qE "$girl" "$work/log.txt" || fail "an AmazonGirl came to level 1 before one was placed"

# The copy holds the level's objects and one more: an AmazonGirl (Enemy 0, what 10).
objects() { awk 'NR == 1 { rows = $2 } NR == rows + 2 { print $1 }' "$1"; }
[ "$(objects "$work/level1.lvl.new.txt")" -eq $(($(objects "$work/level1.lvl") + 1)) ] || fail "not one object more"
[ "$(tail -n 1 "$work/level1.lvl.new.txt" | awk '{ print $3, $4 }')" = "0 10" ] || fail "the last object is no AmazonGirl"

cp "$work/level1.lvl.new.txt" "$work/level1.lvl"
mv "$work/log.txt" "$work/first-log.txt"
start_game
start_level1
wait_for_log "$girl" 5
sleep 2
shot edited-level
# A player's game: F12 neither opens the editor nor marks the level cheated.
xdotool key F12
sleep 0.5
shot no-editor
! grep -q 'pussy_head' "$work/log.txt" || fail "F12 without --editor marked the level cheated"
xdotool key Escape
wait_for_count '^loading \./images/screens/start_exit\.png$' 2 10
sleep 1
xdotool key Escape
wait_for_exit
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
echo "PASS"
