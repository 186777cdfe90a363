# Records are runs that check: the bot finishes level 1, its run placed among the records is
# listed as verified, and the same run under another level's name, or with a byte changed, is
# refused with the reason. A level file of the player's own plays with --level; a broken one
# and one that breaks the levels' rules are refused with status 2, on the terminal and in the log.
source "$(dirname "$0")/lib.bash"
bot=$build/tools/bot/varrok-bot
[ -x "$bot" ] || fail "no bot at $bot"
copy_data
headless() { (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 "$@"); }

mkdir -p "$work/records"
output=$(headless "$bot" --level 1 --seed 3 --frames 8000 --out records/level1-d0.rpl 2>&1) || true
frames=$(echo "$output" | sed -nE 's/^level 1, seed 3: completed after ([0-9]+) frames$/\1/p')
[ -n "$frames" ] || fail "the bot did not finish level 1: $output"
cp "$work/records/level1-d0.rpl" "$work/records/level2-d0.rpl"
cp "$work/records/level1-d0.rpl" "$work/records/level1-d1.rpl"
size=$(stat -c %s "$work/records/level1-d1.rpl")
printf '\x55' | dd of="$work/records/level1-d1.rpl" bs=1 seek=$((size / 2)) conv=notrunc status=none
echo "not a record" > "$work/records/notes.txt"

game_says --records
[ "$status" -eq 0 ] || fail "--records: exit $status: $said"
seconds=$((frames / 60))
time=$(printf '%d:%02d.%02d' $((seconds / 60)) $((seconds % 60)) $((frames % 60 * 100 / 60)))
expected="level 1 difficulty 0 time $time frames $frames verified"
echo "$said" | grep -qxF "$expected" || fail "--records, not '$expected': $said"
echo "$said" | grep -qE '^level 1 difficulty 1 refused: .*(checksum|differ)' || fail "--records, a changed byte: $said"
echo "$said" | grep -qxF "level 2 difficulty 0 refused: it holds no run of level 2 on difficulty 0" ||
    fail "--records, a run under another level's name: $said"
echo "$said" | grep -qE '^notes.txt refused: the name is no record' || fail "--records, another file: $said"
[ "$(echo "$said" | wc -l)" -eq 4 ] || fail "--records, not one line per file: $said"

# A level of the player's own: a copy of level 1, playable from anywhere.
mkdir -p "$work/mine"
cp "$work/level1.lvl" "$work/mine/road.lvl"
head -c 3000 "$work/level1.lvl" > "$work/mine/broken.lvl"
{
    echo "6 3"
    for _ in 1 2 3; do echo " 32 0 0 32 0 0 32 0 0 32 0 0 32 0 0 32 0 0"; done
    echo "0"
} > "$work/mine/empty.lvl"
for level in broken empty; do
    rm -f "$work/log.txt"
    game_says --windowed --level mine/$level.lvl
    [ "$status" -eq 2 ] || fail "--level $level.lvl: exit $status: $said"
    [ "$(echo "$said" | wc -l)" -eq 1 ] || fail "--level $level.lvl, not one line: $said"
    echo "$said" | grep -qE "^varrok: cannot play (.*/)?mine/$level.lvl" || fail "--level $level.lvl: $said"
    grep -qE "cannot play (.*/)?mine/$level.lvl" "$work/log.txt" || fail "--level $level.lvl, not in the log"
    case $level in
        broken) echo "$said" | grep -qF "Error reading map" || fail "a level cut short: $said" ;;
        empty) echo "$said" | grep -qF "one-start" || fail "an empty level is refused for having no start: $said" ;;
    esac
done

rm -f "$work/log.txt"
start_game --windowed --level mine/road.lvl
wait_for_window
wait_for_log "Reading Map at (.*/)?mine/road.lvl" 30
grep -q "loading ./images/screens/menu" "$work/log.txt" && fail "--level went through the menus"
sleep 2
kill -TERM "$pid"
wait_for_exit
[ "$status" -eq 0 ] || fail "--level road.lvl ended with $status"
[ "$(tail -n 1 "$work/log.txt")" = "Log ended." ] || fail "log: $(tail -n 3 "$work/log.txt")"
echo "PASS"
