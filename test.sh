#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# with no display and no sound card.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/tools/setup.sh" "$here/build/test" Debug -DVARROK_SANITIZE=ON -DVARROK_TESTS=ON
cd "$here/build/test"
export ALSOFT_DRIVERS=null
# LeakSanitizer reports the X11 and Mesa drivers' own allocations; leaks are checked with valgrind instead.
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 800x600x24 -noreset" ctest --output-on-failure -j2
