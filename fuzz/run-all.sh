#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each in turn for SECONDS at low priority, then
# prints how many inputs each ran and how many findings (crashes, hangs past a second, memory
# beyond the limit, leaks) it left in build/fuzz/findings/TARGET/.
#
#   fuzz/run-all.sh SECONDS [TARGET...]      (default: all five)
#
# New inputs go to build/fuzz/corpus/TARGET/; the seeds in fuzz/corpus/ are only read.
# Exit status 1 when anything was found.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run-all.sh SECONDS [TARGET...]}
shift
build=$here/build/fuzz

# target                seeds          longest input (bytes)
table="MapReaderFuzzer     map            8192
LevelCompilerFuzzer      level-source   8192
SaveGameFuzzer           save           300
ReplayReaderFuzzer       replay         32768
SettingsReaderFuzzer     settings       4096"

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(awk '{print $1}' <<<"$table"))

mkdir -p "$build/logs"
# Asserts stay on: they are checks the fuzzer should trip.
if ! { CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DVARROK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" &&
       nice -n 10 cmake --build "$build" -j2 --target "${targets[@]}"; } >"$build/logs/build.txt" 2>&1; then
    cat "$build/logs/build.txt" >&2
    exit 2
fi

found_any=0
report=$(printf '%-22s %12s %8s %9s\n' target inputs exec/s findings)
for target in "${targets[@]}"; do
    row=$(awk -v t="$target" '$1 == t' <<<"$table")
    [ -n "$row" ] || { echo "no fuzz target $target" >&2; exit 2; }
    read -r _ seeds longest <<<"$row"
    work=$build/corpus/$target
    findings=$build/findings/$target
    log=$build/logs/$target.txt
    rm -rf "$findings"
    mkdir -p "$work" "$findings"
    : >"$log"
    echo "fuzzing $target for $seconds s" >&2
    deadline=$((SECONDS + seconds))
    # A finding stops libFuzzer; it starts again on what is left of the time.
    while left=$((deadline - SECONDS)); [ "$left" -gt 0 ]; do
        nice -n 10 "$build/fuzz/$target" -max_total_time="$left" -timeout=1 -rss_limit_mb=2048 \
            -malloc_limit_mb=512 -max_len="$longest" -print_final_stats=1 -artifact_prefix="$findings/" \
            "$work" "$here/fuzz/corpus/$seeds" >>"$log" 2>&1 || true
    done
    inputs=$(awk '/^stat::number_of_executed_units/ {n += $NF} END {print n + 0}' "$log")
    count=$(find "$findings" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    [ "$count" -eq 0 ] || found_any=1
    report+=$'\n'$(printf '%-22s %12d %8d %9d' "$target" "$inputs" $((inputs / seconds)) "$count")
done
echo "$report"
[ "$found_any" -eq 0 ] || echo "findings are in $build/findings/; the libFuzzer output in $build/logs/"
exit "$found_any"
