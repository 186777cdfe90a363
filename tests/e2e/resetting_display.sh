# A display server that resets whenever its last client leaves, new for every start as xvfb-run
# makes one: the game is its first client and starts on it every time.
source "$(dirname "$0")/lib.bash"

copy_data
for start in $(seq 1 20); do
    own_display 800x600 resetting
    rm -f "$work/log.txt"
    : >"$work/terminal.txt"
    start_game --windowed
    # No other client may come and go before the game holds its connection: the server would
    # reset under the game's first one. The log begins once it holds it.
    wait_for_log '^Log started' 20
    wait_for_window
    # Ended as a logout ends it: closing the window waits for the logos to finish.
    kill -TERM "$pid"
    wait_for_exit
    [ "$status" -eq 0 ] || fail "start $start: exit status $status"
    [ "$(last_lines 1)" = "Log ended." ] || fail "start $start: last line: $(last_lines 1)"
    grep -q "FATAL" "$work/log.txt" && fail "start $start: $(grep FATAL "$work/log.txt")"
    kill "${xvfb_pids[-1]}"
    wait "${xvfb_pids[-1]}" 2>/dev/null || true
done
echo "20 starts of 20"
