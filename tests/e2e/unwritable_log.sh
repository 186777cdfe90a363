# When "log.txt" cannot be created the game says so on standard error and ends with
# status 1 before any window opens. Tests run as root, which ignores permission bits,
# so a directory named "log.txt" makes the open fail.
source "$(dirname "$0")/lib.bash"

mkdir "$work/log.txt"
set +e
output=$(cd "$work" && timeout 20 "$game" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "exit status $status"
[ "$output" = "Error opening log file to forward messages" ] || fail "standard error: $output"
[ ! -e "$work/profiler.txt" ] || fail "the game went on and wrote profiler.txt"
echo "PASS"
