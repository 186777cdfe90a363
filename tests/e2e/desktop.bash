# Full screen on desktops of other sizes than the picture, for the desktop_*.sh tests.
source "$(dirname "$0")/lib.bash"

copy_data
keep() { [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$work/$1.png" "$E2E_SHOTS/" || true; }

# A shot of the start menu once its blast has faded: the picture's left edge is lit (slow
# frames make it take longer).
menu_shot() {
    local left top width height
    read -r left top width height < <(picture_area "$size" "$mode")
    for _ in $(seq 1 40); do
        shot "$1"
        [ "$(brightness "$1" 8 "$((height / 2))" "$((left + 2))" "$((top + height / 4))" | awk '{ print ($1 > 0.04) }')" = 1 ] && break
        sleep 0.5
    done
    keep "$1"
}

# Plays to level 1 on a screen of $1 with the options after it, and checks what is seen, also
# in the menus after the level.
check_screen() {
    local size=$1 mode=fit
    shift
    for option in "$@"; do [ "$option" = "--scale=integer" ] && mode=integer; done
    own_display "$size"
    local W=${size%x*} H=${size#*x}
    read -r left top width height < <(picture_area "$size" "$mode")
    local name="${size}_$mode"

    rm -f "$work/log.txt"
    start_game "$@"
    wait_for_window
    wait_for_menu
    menu_shot "menu_$name"
    new_game_from_menu
    wait_for_log '^Reading Map at level1\.lvl$' 10
    sleep 2.5
    # Into the sky, right of the hero: the crosshair follows the pointer there at any scale.
    local px=$((left + width * 4 / 5)) py=$((top + height / 4))
    xdotool mousemove "$px" "$py"
    sleep 0.5
    shot "level_$name"
    keep "level_$name"
    # Explosions at the pointer: frames run late and are drawn below the picture's own size
    # when the level is left. The menus after it fill the area as before.
    for _ in 1 2 3; do xdotool key shift+x; sleep 0.2; done
    xdotool key Escape
    wait_for_count '^loading \./images/screens/start_exit\.png$' 2 20
    sleep 3.5
    menu_shot "after_$name"
    xdotool key h
    sleep 1
    shot "howto_$name"
    keep "howto_$name"
    # Out of full screen and back: the window made anew is filled the same way.
    xdotool key alt+Return
    sleep 1.5
    xdotool key alt+Return
    sleep 2
    shot "toggled_$name"
    keep "toggled_$name"

    for screen in "menu_$name" "level_$name" "after_$name" "howto_$name" "toggled_$name"; do
        # The picture fills its area: light everywhere near its edges, inside.
        [ "$(brightness "$screen" 8 "$((height / 2))" "$((left + 2))" "$((top + height / 4))" | awk '{ print ($1 > 0.04) }')" = 1 ] ||
            fail "$screen: the left edge of the picture is dark"
        [ "$(brightness "$screen" 8 "$((height / 2))" "$((left + width - 10))" "$((top + height / 4))" | awk '{ print ($1 > 0.04) }')" = 1 ] ||
            fail "$screen: the right edge of the picture is dark"
        # And the bars are black.
        if [ "$left" -gt 0 ]; then
            [ "$(brightness "$screen" "$left" "$H" 0 0)" = 0 ] || fail "$screen: the left bar is not black"
            [ "$(brightness "$screen" "$((W - left - width))" "$H" "$((left + width))" 0)" = 0 ] || fail "$screen: the right bar is not black"
        fi
        if [ "$top" -gt 0 ]; then
            [ "$(brightness "$screen" "$W" "$top" 0 0)" = 0 ] || fail "$screen: the top bar is not black"
            [ "$(brightness "$screen" "$W" "$((H - top - height))" 0 "$((top + height))")" = 0 ] || fail "$screen: the bottom bar is not black"
        fi
    done
    local red
    red=$(red_near "level_$name" "$px" "$py")
    [ "$red" -gt 20 ] || fail "level_$name: no crosshair under the pointer at $px,$py ($red red pixels)"
    grep -q "FATAL" "$work/log.txt" && fail "$name: $(grep FATAL "$work/log.txt")"
    kill -TERM "$pid"
    wait_for_exit
    [ "$(last_lines 1)" = "Log ended." ] || fail "$name: last line: $(last_lines 1)"
}

