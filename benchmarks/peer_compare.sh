#!/usr/bin/env bash
# The game beside the games it is compared with, in interleaved rounds on the same machine, so
# that every program meets the same changes of the machine's load: Debian's blobwars (SDL2, draws
# 640 x 480; installed from Debian's packages when missing) and a bare SFML loop (BareLoop: clear,
# one full-window quad, display). Several builds of the game (before and after a change) take
# their turns in the same rounds. Per round it prints, with the load average:
#
#   first picture    seconds from start to the first picture, on an 800 x 600 screen (median of 3)
#   idle             full screen in the first level at each size: CPU time per frame (all threads,
#                    ten seconds at the game's 60 frames a second) and peak resident memory
#   X requests       the game idling in level 1: X requests per frame shown, by name (xtrace)
#   scripted minute  the game at 1920 x 1080 running, jumping and firing through level 1 for a
#                    minute: the frames shown in its slowest whole second and its median second
#   stress           LevelFrameBenchmark's stress scene at 1920 x 1080 as the game chooses to draw
#                    it: 90th percentile and worst frame, beside the 800 x 600 floor
#
#   benchmarks/peer_compare.sh [--rounds N] BUILD_DIR [BUILD_DIR...]
#     BUILD_DIR  a Release build with the benchmarks (-DVARROK_TESTS=ON): the game, xclose,
#                StartupBenchmark, LevelFrameBenchmark; the first one's BareLoop is the bare loop
#     --rounds   rounds over everything (2)
#
# Needs Xvfb, xdotool, xtrace and Mesa's software renderer, like the end-to-end tests; run as root
# to let it install blobwars and xtrace. It takes about ten minutes a round; ./test.sh never runs it.
set -euo pipefail
rounds=2
if [ "${1:-}" = --rounds ]; then
    rounds=$2
    shift 2
fi
[ $# -ge 1 ] || { sed -n '2,25p' "$0"; exit 2; }
builds=()
for dir in "$@"; do builds+=("$(cd "$dir" && pwd)"); done
here=$(cd "$(dirname "$0")" && pwd)
sizes=(800x600 1920x1080)

for need in blobwars:/usr/games/blobwars xtrace:/usr/bin/xtrace; do
    if [ ! -x "${need#*:}" ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing ${need%%:*}. Run as root: apt-get install -y ${need%%:*}" >&2
            exit 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need%%:*}" >/dev/null
    fi
done
bare=${builds[0]}/benchmarks/BareLoop
for build in "${builds[@]}"; do
    for file in game/varrok tools/xclose benchmarks/StartupBenchmark benchmarks/LevelFrameBenchmark; do
        [ -x "$build/$file" ] || { echo "no $build/$file: build it with -DVARROK_TESTS=ON" >&2; exit 1; }
    done
done
[ -x "$bare" ] || { echo "no $bare" >&2; exit 1; }

scratch=$(mktemp -d /tmp/varrok-peers-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cc -shared -fPIC -O2 -o "$scratch/frame_clock.so" "$here/frame_clock.c" -ldl
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

load() { cut -d' ' -f1 /proc/loadavg; }
# "game 1", "game 2"... in the order the builds were given; the peers by their names.
name_of() {
    local i
    for i in "${!builds[@]}"; do
        [ "${builds[$i]}" = "$1" ] && { echo "game $((i + 1))"; return; }
    done
    echo "$1"
}
for i in "${!builds[@]}"; do echo "game $((i + 1)): ${builds[$i]}"; done

# In a subshell of its own: a display of $size, the program $1 (a build directory, blobwars or
# bare) started and brought to the first level; the caller's commands in "$@" then run with $pid.
with_program() {
    local program=$1
    shift
    (
        local build=${builds[0]}
        [ -d "$program" ] && build=$program
        source "$here/../tests/e2e/lib.bash" "$build/game/varrok" "$build/game" "$build/tools/xclose" "$build"
        export HOME=$work
        own_display "$size"
        case $program in
        blobwars)
            (cd "$work" && exec ${wrap:-} /usr/games/blobwars -fullscreen -map data/grasslands1) >>"$work/terminal.txt" 2>&1 &
            pid=$!
            sleep 5
            # Past the licence and the mission's briefing; keys go to the window under the pointer.
            xdotool mousemove "$(( ${size%x*} / 2 ))" "$(( ${size#*x} / 2 ))"
            for _ in 1 2 3 4; do xdotool key --delay 200 space Return Control_L; sleep 1.5; done
            ;;
        bare)
            (cd "$work" && exec ${wrap:-} "$bare") >>"$work/terminal.txt" 2>&1 &
            pid=$!
            sleep 3
            ;;
        *)
            copy_data
            (cd "$work" && exec ${wrap:-} "$game") >>"$work/terminal.txt" 2>&1 &
            pid=$!
            start_level1
            ;;
        esac
        # Under a wrapper (xtrace) the program is the wrapper's child.
        if [ -n "${wrap:-}" ]; then
            local child
            child=$(pgrep -P "$pid" | head -n 1)
            [ -n "$child" ] && pid=$child
        fi
        "$@"
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    )
}

idle_figures() {
    sleep 5
    ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
    local before after
    before=$(ticks)
    sleep 10
    after=$(ticks)
    printf "  %-10s %-9s CPU %5.2f ms/frame   peak %6.1f MiB   load %s\n" "$(name_of "$program_name")" "$size" \
        "$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { print t * 1000 / hz / 600 }')" \
        "$(awk '/^VmHWM:/ { print $2 / 1024 }' "/proc/$pid/status")" "$(load)"
}

# What xtrace logged over ten seconds of the level.
x_requests() {
    sleep 5
    local from
    from=$(stat -c %s "$trace")
    sleep 10
    tail -c +"$((from + 1))" "$trace" >"$scratch/xtrace.txt"
}

# Requests per frame shown, by name: the frames are the presentations, a swap's put of the
# picture or the game's own put of the picture scaled up.
requests_per_frame() {
    perl -ne '
        if (/^\d+:<:[0-9a-f]+:\s*\d+: (?:([A-Za-z0-9-]+)-)?Request\([0-9,]+\): (\w+)/) {
            my $name = $1 ? "$1:$2" : $2;
            $count{$name}++;
            $frames++ if $2 eq "PutImage";
        }
        END {
            if (!$frames) { print "no frames seen\n"; exit; }
            printf "%d frames:", $frames;
            printf " %s %.2f", $_, $count{$_} / $frames for sort { $count{$b} <=> $count{$a} } grep { !/PutImage$/ } keys %count;
            print "\n";
        }' "$1"
}

# Running right, jumping and firing for a minute, through the window's keys and mouse.
scripted_minute() {
    : >"$scratch/frames.txt"
    sleep 2
    xdotool mousemove "$(( ${size%x*} * 3 / 4 ))" "$(( ${size#*x} / 2 ))" keydown d mousedown 1
    for _ in $(seq 1 40); do
        xdotool keydown w
        sleep 0.2
        xdotool keyup w
        sleep 1.3
    done
    xdotool keyup d mouseup 1
}

for round in $(seq 1 "$rounds"); do
    echo "round $round (load $(load))"

    echo " first picture after start, 800x600"
    for program in "${builds[@]}" blobwars bare; do
        case $program in
        blobwars) command=(/usr/games/blobwars -fullscreen) ;;
        bare) command=("$bare") ;;
        *) command=("$program/game/varrok") ;;
        esac
        said=$(
            source "$here/../tests/e2e/lib.bash" "${builds[0]}/game/varrok" "${builds[0]}/game" "${builds[0]}/tools/xclose"
            export HOME=$work
            own_display 800x600
            "${builds[0]}/benchmarks/StartupBenchmark" --first-picture 3 "${command[@]}" 2>&1 | tail -n 1
        )
        printf "  %-10s %s   load %s\n" "$(name_of "$program")" "${said#start to the first picture }" "$(load)"
    done

    echo " idle in the first level, full screen"
    for size in "${sizes[@]}"; do
        for program_name in "${builds[@]}" blobwars bare; do
            with_program "$program_name" idle_figures
        done
    done

    echo " X requests per frame shown, level 1 idle"
    for size in "${sizes[@]}"; do
        for build in "${builds[@]}"; do
            trace=$scratch/xtrace-live.txt
            : >"$trace"
            wrap="xtrace -n -o $trace --" with_program "$build" x_requests >/dev/null 2>&1 || true
            printf "  %-10s %-9s %s\n" "$(name_of "$build")" "$size" "$(requests_per_frame "$scratch/xtrace.txt")"
        done
    done

    echo " scripted minute of level 1 at 1920x1080 (frames a second)"
    size=1920x1080
    for build in "${builds[@]}"; do
        rm -f "$scratch/frames.txt"
        wrap="env LD_PRELOAD=$scratch/frame_clock.so FRAME_CLOCK_FILE=$scratch/frames.txt" \
            with_program "$build" scripted_minute >/dev/null 2>&1 || true
        # The first seconds and the last are cut by the start and the end of the minute.
        printf "  %-10s %s   load %s\n" "$(name_of "$build")" "$(sed -n '3,$p' "$scratch/frames.txt" | head -n 58 | sort -n |
            awk '{ v[NR] = $1 } END { if (NR) printf "slowest second %d fps, median %d fps (%d seconds)", v[1], v[int((NR + 1) / 2)], NR; else print "no frames" }')" "$(load)"
    done

    echo " stress scene at 1920x1080, drawn as the game chooses"
    for build in "${builds[@]}"; do
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$build/benchmarks/LevelFrameBenchmark" --rounds 1 \
            --sizes 800x600,1920x1080 --drawings chosen >"$scratch/levelframe.txt" 2>/dev/null || true
        printf "  %-10s %s   load %s\n" "$(name_of "$build")" \
            "$(grep -A1 '^1920x1080 chosen' "$scratch/levelframe.txt" | tail -n 1 | sed -E 's/.*(stress.*)/\1/')" "$(load)"
    done
done
