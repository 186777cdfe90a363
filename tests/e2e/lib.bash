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
cleanup() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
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
start_game() {
    (cd "$work" && exec "$game") >>"$work/terminal.txt" 2>&1 &
    pid=$!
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
    wait_for_log '^loading \./images/screens/howto\.png$' 20
    sleep 3.5
}

# From a fresh start to the intro's skip as a new player gets there: past the logos, Space, the
# easiest difficulty and its voice line; Escape leaves the intro for level 1.
start_new_game() {
    wait_for_window
    wait_for_menu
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
