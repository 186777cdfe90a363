#!/usr/bin/env bash
# The README's pictures, taken from the real game under Xvfb and written to docs/: the start
# menu, a fight in level 1, the level editor, the statistics screen, and the cave (level 5) and
# the boss (level 7) when those levels are there. Run it again whenever the game's look changes.
#
#   tools/screenshots.sh [BUILD_DIR]
#
# With no BUILD_DIR it builds build/release as ./play.sh does; a given one is brought up to date.
# The game plays in a scratch directory, so no save or log of a real player is touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${VARROK_SHOTS_INSIDE:-}" ]; then
    if [ $# -ge 1 ]; then
        build=$(cd "$1" && pwd)
        cmake --build "$build" --target varrok
    else
        build=$here/build/release
        "$here/tools/setup.sh" "$build" Release
    fi
    # A screen of exactly 800 x 600, so the full-screen game fills it.
    exec env VARROK_SHOTS_INSIDE=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build"
fi

build=$1
game=$build/game
out=$here/docs
work=$(mktemp -d /tmp/varrok-shots-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for folder in images sounds music fonts; do
    ln -s "$game/$folder" "$work/$folder"
done
cp "$game"/*.lvl "$work/"
mkdir -p "$out"
export ALSOFT_DRIVERS=null

fail() {
    echo "screenshots: $*" >&2
    [ -f "$work/log.txt" ] && tail -n 20 "$work/log.txt" >&2
    exit 1
}

wait_for_log() {
    local pattern=$1 limit=${2:-20}
    for _ in $(seq 1 $((limit * 10))); do
        grep -qE "$pattern" "$work/log.txt" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $pattern"
        sleep 0.1
    done
    fail "not in the log after $limit s: $pattern"
}

# The screen as a palette PNG, far smaller than a true-colour one, and the art survives it.
shot() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -dither FloydSteinberg -colors 256 "PNG8:$out/$1.png"
    echo "screenshots: docs/$1.png ($(stat -c %s "$out/$1.png") bytes)"
}

# Runs right with the gun going, aimed at the given window height, until the HUD's kill counter
# changes (somebody died close by) or 20 seconds pass: a slow machine runs the game slower.
fight() {
    local counter=180x50+310+530
    xdotool mousemove 700 "$1"
    import -window root -crop "$counter" "$work/kills-before.png"
    xdotool keydown d mousedown 1
    for _ in $(seq 1 40); do
        sleep 0.5
        import -window root -crop "$counter" "$work/kills.png"
        [ "$(compare -metric AE -fuzz 10% "$work/kills-before.png" "$work/kills.png" null: 2>&1)" != 0 ] && break
    done
    xdotool keyup d
    sleep 0.6
}

# Back on the start menu, once its blast has grown.
menus_again() {
    local before
    before=$(grep -c '^loading \./images/screens/start_exit\.png$' "$work/log.txt")
    xdotool key Escape
    for _ in $(seq 1 100); do
        [ "$(grep -c '^loading \./images/screens/start_exit\.png$' "$work/log.txt")" -gt "$before" ] && break
        sleep 0.1
    done
    sleep 1.5
}

# A level's map width in pixels and an object's place (its first one of that name) from the
# level's source: blocks are 64 pixels, an object stands 32 right of its block's left edge and
# 60 below its top, plus its offset.
map_width() { echo $(($(awk 'NR == 1 { print $1 }' "$game/level$1.lvl") * 64)); }
object_place() {
    awk -v name="$2" '
        /^objects/ { inside = 1; next }
        /^end/ { inside = 0 }
        inside && $1 == name {
            if ($2 == "px") print $3, $4
            else print $2 * 64 + 32 + ($4 == "" ? 0 : $4), $3 * 64 + 60 + ($5 == "" ? 0 : $5)
            exit
        }' "$here/levels/level$1.txt"
}

# The hops that take the hero from where he stands to 5 blocks left of a point, by Shift+T (the
# cheat that puts him at the mouse), each as the place the mouse sends him and the place he
# lands on after falling: a search over the compiled level's blocks, hopping at most 5 blocks
# across, 5 up or 2 down, always into free blocks, since landing inside a wall throws him out.
route() {
    awk -v fromX="$2" -v fromY="$3" -v toX="$4" -v toY="$5" '
        function free(c, r) { return c >= 0 && c < W && r >= 0 && r < H && (type[c, r] == 32 || type[c, r] == 87) }
        function land(c, r) {
            while (r + 1 < H && free(c, r + 1)) r++
            return r + 1 < H ? r : -1
        }
        function far(a, b) { return a < b ? b - a : a - b }
        NR == 1 { W = $1; H = $2; n = 0; next }
        n < W * H * 3 {
            for (i = 1; i <= NF && n < W * H * 3; i++) {
                if (n % 3 == 0) type[int(n / 3) % W, int(n / 3 / W)] = $i
                n++
            }
        }
        END {
            sc = int(fromX / 64); sr = int(fromY / 64); gc = int(toX / 64) - 5; gr = int(toY / 64)
            head = 0; tail = 0; queue[tail++] = sc SUBSEP sr; seen[sc, sr] = 1
            best = sc SUBSEP sr; bestScore = 1e9
            while (head < tail) {
                split(queue[head++], at, SUBSEP); c = at[1] + 0; r = at[2] + 0
                score = (c > gc ? 3 : 1) * far(c, gc) + 4 * far(r, gr)
                if (score < bestScore) { bestScore = score; best = c SUBSEP r }
                # Level hops first, so he falls as little as he can.
                for (dc = 5; dc >= -5; dc--)
                    for (k = 0; k < 8; k++) {
                        dr = k < 3 ? k : 2 - k
                        c2 = c + dc; r2 = r + dr
                        if (!free(c2, r2) || !free(c2, r2 - 1)) continue
                        r3 = land(c2, r2)
                        if (r3 < 0 || ((c2, r3) in seen)) continue
                        seen[c2, r3] = 1; parent[c2, r3] = c SUBSEP r; hop[c2, r3] = r2; queue[tail++] = c2 SUBSEP r3
                    }
            }
            steps = 0
            for (cell = best; cell != sc SUBSEP sr; cell = parent[cell]) path[steps++] = cell
            for (i = steps - 1; i >= 0; i--) {
                split(path[i], at, SUBSEP)
                print at[1] * 64 + 32, hop[path[i]] * 64 + 60, at[2] * 64 + 60
            }
        }' "$game/level$1.lvl"
}

# Hops the hero along a route: the camera centres on him, its x at least 400 and then at most
# the map's width less 400, its y 100 above his feet.
hero_x=0 hero_y=0 width=0
go_near() {
    local x y landing camera
    while read -r x y landing; do
        camera=$hero_x
        ((camera < 400)) && camera=400
        ((camera > width - 400)) && camera=$((width - 400))
        xdotool mousemove $((x - camera + 400)) $((y - hero_y + 400))
        xdotool key shift+t
        sleep "$(awk -v rows=$(((landing - y) / 64)) 'BEGIN { print 0.3 + 0.2 * rows }')"
        hero_x=$x hero_y=$landing
    done < <(route "$1" "$hero_x" "$hero_y" "$2" "$3")
}

# Jumps to a level with Control+Shift and its number, and waits until it has begun.
enter_level() {
    xdotool key "ctrl+shift+$1"
    wait_for_log "^Reading Map at level$1\\.lvl$" 15
    sleep 3
    read -r hero_x hero_y < <(object_place "$1" StartPosition)
    width=$(map_width "$1")
}

(cd "$work" && exec "$game/varrok" --editor) >"$work/terminal.txt" 2>&1 &
pid=$!
wait_for_log '^loading \./images/screens/howto\.png$' 30
sleep 3.5
shot start-menu

# Level 1 as a new game: the easiest difficulty, the intro skipped, then a run at the first
# Skarvels.
xdotool key space
sleep 0.3
xdotool key F1
wait_for_log '^loadImage\(\): Loading \./images/cutscenes/intro0\.png$' 10
sleep 0.5
xdotool key Escape
wait_for_log '^Reading Map at level1\.lvl$' 10
sleep 3
fight 300
shot level1-fight
xdotool mouseup 1

xdotool key F12
sleep 0.3
xdotool mousemove 560 420
sleep 0.5
shot editor
xdotool key F12
sleep 0.3

xdotool key End
wait_for_log '^loading \./images/screens/level_end_stats_cheats\.png$' 10
sleep 0.8
shot statistics
menus_again

if [ -f "$game/level5.lvl" ]; then
    enter_level 5
    fight 330
    shot cave
    xdotool mouseup 1
    menus_again
else
    echo "screenshots: no level 5 yet, so no picture of the cave"
fi

if [ -f "$game/level7.lvl" ] && [ -n "$(object_place 7 DarkGuild)" ]; then
    enter_level 7
    xdotool key Page_Up   # a million health, so the hops past the level's crowd don't end him
    read -r boss_x boss_y < <(object_place 7 DarkGuild)
    go_near 7 "$boss_x" "$boss_y"
    xdotool mousemove $((boss_x - hero_x + 400)) $((boss_y - hero_y + 350))
    xdotool mousedown 1
    sleep 1.5
    shot boss
    xdotool mouseup 1
    menus_again
else
    echo "screenshots: no boss in a level 7 yet, so no picture of him"
fi

xdotool key Escape
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
grep -q 'EXCEPTION' "$work/log.txt" && fail "the game failed"
echo "screenshots: done"
