#!/usr/bin/env bash
# Builds every fuzz target with clang in build-fuzz/ and runs each for a few seconds (10 unless
# given) on its seeds in fuzz/corpus/<name>, so that a fuzz build never rots unseen. What a run
# finds stays in build-fuzz/, never in the checked-in seeds. CI runs it.
set -euo pipefail
EMOJI_TRIO_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$EMOJI_TRIO_ROOT/scripts/common.sh"
seconds=${1:-10}

install_missing_packages
build_dir="$EMOJI_TRIO_ROOT/build-fuzz"
if [ ! -f "$build_dir/build.ninja" ]; then
    # -O1 with line tables, as libFuzzer advises: quick to build, and its reports name the line.
    cmake -S "$EMOJI_TRIO_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ -DEMOJI_TRIO_FUZZ=ON
fi
cmake --build "$build_dir" --target fuzz

for seeds in "$EMOJI_TRIO_ROOT"/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    target="$build_dir/$name-fuzz"
    if [ ! -x "$target" ]; then
        echo "fuzz: no target $name-fuzz for the seeds of fuzz/corpus/$name" >&2
        exit 1
    fi
    found="$build_dir/found/$name"
    mkdir -p "$found"
    log="$build_dir/found/$name.log"
    # New inputs go to the first folder; the seeds are only read. Crash files land in build-fuzz/.
    if ! (cd "$build_dir" && "$target" -max_total_time="$seconds" -print_final_stats=1 \
        "$found" "$seeds" >"$log" 2>&1); then
        tail -n 40 "$log" >&2
        echo "fuzz: $name-fuzz failed; its log is $log" >&2
        exit 1
    fi
    echo "fuzz: $name-fuzz ran $(grep -oP 'stat::number_of_executed_units: \K[0-9]+' "$log") inputs" \
        "in $seconds s, $(grep -oP 'stat::average_exec_per_sec: +\K[0-9]+' "$log") a second"
done
