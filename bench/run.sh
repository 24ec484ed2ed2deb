#!/usr/bin/env bash
# kalmiro against its floors, plain programs doing the same work in standard C++ and in C,
# all built by the bench preset and timed by hyperfine in this same run, so that the
# machine's speed cancels out of the ratios. Prints Markdown tables.
#
#   bench/run.sh [preset]   (bench by default; bench-libcxx measures the build with libc++)
#
# (a) whole scripted runs; (b) one 32 MiB word at the brand prompt, with peak memory and the
# reads of standard input; (c) 100,000 rejected answers against 10,000, with peak memory.
# Needs hyperfine, /usr/bin/time and strace (Debian packages hyperfine, time and strace).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
preset=${1:-bench}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" >/dev/null
kalmiro=build/$preset/kalmiro
floors=build/$preset/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

whole=tests/runs/whole.txt
for floor in whole_floor_cxx whole_floor_c; do
    "$floors/$floor" <"$whole" | cmp -s - <("$kalmiro" <"$whole") ||
        { echo "run.sh: $floor writes other bytes than kalmiro" >&2; exit 1; }
done
{ head -c $((32 * 1024 * 1024)) /dev/zero | tr '\0' a; printf '\nPanda\nZielony\n5\n7\n\n'; } >"$work/word.txt"
rejections() {
    printf 'Fiat Panda Zielony\n'
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print "abc" }'
    printf '5\n7\n\n'
}
rejections 10000 >"$work/rejected10k.txt"
rejections 100000 >"$work/rejected100k.txt"

# Times each "name=command", its input redirected within; prints hyperfine's Markdown table.
timed() {
    local runs=$1 named arguments=()
    shift
    for named in "$@"; do
        arguments+=(--command-name "${named%%=*}" "${named#*=}")
    done
    hyperfine --style none --warmup 3 --min-runs "$runs" --export-markdown "$work/table.md" \
        "${arguments[@]}" >/dev/null
    cat "$work/table.md"
}

peak_kib() {
    /usr/bin/time -f '%M' -o "$work/peak" "$1" <"$2" >/dev/null
    cat "$work/peak"
}

# How many reads of standard input a program makes for each MiB of the input given, by
# strace's count: reads_per_mib PROGRAM INPUT
reads_per_mib() {
    strace -qq -e trace=read -e signal=none -o "$work/reads" "$1" <"$2" >/dev/null
    echo $(($(grep -c '^read(0,' "$work/reads") * 1024 * 1024 / $(stat -c %s "$2")))
}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
# The compiler as CMake found it, whether a cache entry or a toolchain file named it.
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "build/$preset"/CMakeFiles/*/CMakeCXXCompiler.cmake)
echo "Preset: $preset ($compiler," \
    "flags $(grep -m1 '^CMAKE_CXX_FLAGS_RELEASE:' "build/$preset/CMakeCache.txt" | cut -d= -f2-))"
echo
echo "### (a) A whole scripted run"
echo
# One run is too short for a timer to tell apart from starting a shell: each timing is 200.
# The loop is expanded by the shell that hyperfine starts, not here.
# shellcheck disable=SC2016
repeat='for run in $(seq 200); do'
timed 20 "kalmiro, 200 runs=$repeat $kalmiro <$whole; done" \
    "C++ floor, 200 runs=$repeat $floors/whole_floor_cxx <$whole; done" \
    "C floor, 200 runs=$repeat $floors/whole_floor_c <$whole; done"
echo
echo "### (b) A 32 MiB one-word brand"
echo
word=$work/word.txt
timed 10 "kalmiro=$kalmiro <$word" "C++ floor=$floors/word_floor_cxx <$word" \
    "C floor=$floors/word_floor_c <$word" "wc -w, which keeps nothing=wc -w <$word"
echo
echo "Peak memory: kalmiro $(peak_kib "$kalmiro" "$word") KiB for a word of 32768 KiB."
echo
echo "Reads of standard input for each MiB: kalmiro $(reads_per_mib "$kalmiro" "$word")," \
    "C++ floor $(reads_per_mib "$floors/word_floor_cxx" "$word")," \
    "C floor $(reads_per_mib "$floors/word_floor_c" "$word")."
echo
echo "### (c) Rejected answers"
echo
timed 5 "kalmiro, 10000=$kalmiro <$work/rejected10k.txt" \
    "kalmiro, 100000=$kalmiro <$work/rejected100k.txt"
echo
echo "Peak memory: $(peak_kib "$kalmiro" "$work/rejected10k.txt") KiB for 10000," \
    "$(peak_kib "$kalmiro" "$work/rejected100k.txt") KiB for 100000."
