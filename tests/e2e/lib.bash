# Shared helpers of the end-to-end tests. Every test gets: $game (the executable),
# $data (the built data directory), $xclose, $build (the build directory) and a fresh
# working directory $work. The helpers read the game's log in $gamedir, by default $work.
set -euo pipefail

game=$1
data=$2
xclose=$3
build=${4:-}
title="The Varrok Beta 5 (build: Nov 30 2009)"

work=$(mktemp -d /tmp/varrok-e2e-XXXXXX)
gamedir=$work
# The player's settings of this machine stay out of the tests, and so does the language.
export XDG_CONFIG_HOME=$work/config
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
    for xvfb in "${xvfb_pids[@]}"; do kill "$xvfb" 2>/dev/null || true; done
    # A display server still going down takes its socket with it, even when a new server of the
    # next test or size already holds the same display number.
    for xvfb in "${xvfb_pids[@]}"; do wait "$xvfb" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$gamedir/log.txt" ]; then
        echo "--- log.txt" >&2
        cat "$gamedir/log.txt" >&2
    fi
    if [ -s "$work/terminal.txt" ]; then
        echo "--- terminal" >&2
        cat "$work/terminal.txt" >&2
    fi
    exit 1
}

# Lays out a working directory like the game's data directory.
copy_data() {
    for dir in images sounds music fonts; do
        [ -d "$data/$dir" ] && cp -r "$data/$dir" "$work/"
    done
    cp "$data"/*.lvl "$work/" 2>/dev/null || true
}

# Sends what the game plays to $work/out.wav through the audio library's wave writer.
capture_sound() {
    cat > "$work/alsoft.conf" <<CONF
[general]
drivers=wave
[wave]
file=$work/out.wav
CONF
    export ALSOFT_CONF="$work/alsoft.conf"
    unset ALSOFT_DRIVERS
}

# What the game writes to the terminal (before its log opens and after it closes) is kept apart.
# Any arguments go to the game.
start_game() {
    (cd "$work" && exec "$game" "$@") >>"$work/terminal.txt" 2>&1 &
    pid=$!
}

# Runs the game in $work to its end, as a command that prints and exits: sets $said (all it
# wrote) and $status. A game that hangs is ended after 150 s with status 124.
game_says() {
    set +e
    said=$(cd "$work" && timeout 150 "$game" "$@" 2>&1)
    status=$?
    set -e
}

wait_for_window() {
    for _ in $(seq 1 100); do
        xdotool search --name "^The Varrok Beta 5" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
        sleep 0.1
    done
    fail "no window appeared"
}

# Waits for the game to end and sets $status to its exit status.
wait_for_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            set +e
            wait "$pid"
            status=$?
            set -e
            pid=
            # Sounds or buffers left at exit keep the audio device open, and the audio library says so.
            ! grep -qE 'AL lib|device not closed' "$work/terminal.txt" || fail "the audio device was left open"
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end"
}

# Waits up to $3 seconds (default 20) until the log holds at least $2 lines matching the pattern.
wait_for_count() {
    local pattern=$1 count=$2 limit=${3:-20}
    for _ in $(seq 1 $((limit * 10))); do
        [ "$(grep -cE "$pattern" "$gamedir/log.txt" 2>/dev/null)" -ge "$count" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $count of: $pattern"
        sleep 0.1
    done
    fail "fewer than $count in the log after $limit s: $pattern"
}

last_lines() {
    tail -n "$1" "$gamedir/log.txt"
}

# Waits up to $2 seconds (default 20) for a line of log.txt matching the pattern.
wait_for_log() {
    local pattern=$1 limit=${2:-20}
    for _ in $(seq 1 $((limit * 10))); do
        grep -qE "$pattern" "$gamedir/log.txt" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $pattern"
        sleep 0.1
    done
    fail "not in the log after $limit s: $pattern"
}

# Waits until the menus have loaded their pictures and the blast has faded from the start screen.
wait_for_menu() {
    wait_for_log '^loading \./images/([a-z]{2}/)?screens/howto\.png$' 20
    sleep 3.5
}

# From a fresh start to the intro's skip as a new player gets there: past the logos, Space, the
# easiest difficulty and its voice line; Escape leaves the intro for level 1.
start_new_game() {
    wait_for_window
    wait_for_menu
    new_game_from_menu
}

# The same from the start menu on.
new_game_from_menu() {
    xdotool key space
    sleep 0.3
    xdotool key F1
    wait_for_log '^loadImage\(\): Loading \./images/cutscenes/intro0\.png$' 10
    sleep 0.5
    xdotool key Escape
}

start_level1() {
    start_new_game
    wait_for_log '^Reading Map at level1\.lvl$' 10
}

# The window closed, the game ended normally with "Log ended." as its last line.
close_and_check() {
    "$xclose" "$title" || fail "no window to close"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$(last_lines 1)" = "Log ended." ] || fail "last line: $(last_lines 1)"
}

shot() { import -window root "$work/$1.png"; }

# A display of its own of the given size (WxH), as a player's desktop: the game's full screen
# is that size. It goes when the test ends.
# A display of its own of size $1; with "resetting" as $2, one that resets whenever its last
# client leaves, as xvfb-run's and a bare xinit's do.
own_display() {
    rm -f "$work/display"
    exec 5>"$work/display"
    local reset=-noreset
    [ "${2:-}" = resetting ] && reset=
    Xvfb -displayfd 5 -screen 0 "${1}x24" -nolisten tcp $reset >/dev/null 2>&1 &
    xvfb_pids+=($!)
    for _ in $(seq 1 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    exec 5>&-
    [ -s "$work/display" ] || fail "no display of $1"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
xvfb_pids=()

# Where the 800 x 600 picture lies on a WxH screen, scaled as large as it fits: "left top width height".
picture_area() {
    awk -v size="$1" -v mode="${2:-fit}" 'BEGIN {
        split(size, s, "x"); w = s[1]; h = s[2]
        scale = w / 800 < h / 600 ? w / 800 : h / 600
        if (mode == "integer" && scale >= 1) scale = int(scale)
        pw = int(800 * scale + 0.5); ph = int(600 * scale + 0.5)
        printf "%d %d %d %d\n", int((w - pw) / 2), int((h - ph) / 2), pw, ph
    }'
}

# The mean brightness (0 to 1) of a rectangle "width height left top" of a screenshot.
brightness() {
    convert "$work/$1.png" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# How many pixels of a box of the screenshot around a point show the crosshair's red.
red_near() {
    local x=$(($2 - 30)) y=$(($3 - 30))
    convert "$work/$1.png" -crop "60x60+${x}+${y}" +repage \
        -fx '(r > 0.6 && g < 0.35 && b < 0.35) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
