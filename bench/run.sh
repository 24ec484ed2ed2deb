#!/usr/bin/env bash
# kalmiro against what any program doing its job must spend, each figure a ratio of two
# measurements taken in this same run, so the machine's speed cancels out.
#
#   bench/run.sh [path/to/kalmiro]     (default: the release preset's build, made first)
#
# (a) whole scripted runs against a minimal C program writing the same lines;
# (b) one 32 MiB word at the brand prompt against `wc -w` on the same input;
# (c) 100000 refused answers against 10000.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
kalmiro=${1:-}
if [[ -z $kalmiro ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release >/dev/null
    kalmiro=$root/build/release/kalmiro
fi
cc=${CC:-cc}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rounds=5 # each timing is the best of this many rounds
runs=200
word_bytes=$((32 * 1024 * 1024))

# Seconds, to the microsecond, that a command takes N times over with the given input.
seconds_for() {
    local times=$1 input=$2
    shift 2
    local start=$EPOCHREALTIME
    for ((i = 0; i < times; i++)); do
        "$@" <"$input" >/dev/null
    done
    awk -v end="$EPOCHREALTIME" -v start="$start" 'BEGIN { printf "%.6f", end - start }'
}

best_of() {
    local best=""
    for ((round = 0; round < rounds; round++)); do
        local t
        t=$(seconds_for "$@")
        best=$(awk -v t="$t" -v best="${best:-$t}" 'BEGIN { print (t < best ? t : best) }')
    done
    echo "$best"
}

peak_kib() {
    local input=$1
    shift
    /usr/bin/time -f '%M' -o "$work/peak" "$@" <"$input" >/dev/null
    cat "$work/peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The floor for (a): the same bytes in the same lines, each line one write, its input read.
make_floor() {
    local escaped
    escaped=$(od -An -v -to1 "$work/whole.out" | tr -s ' \n' ' ' | sed 's/ \([0-7][0-7]*\)/\\\1/g; s/ $//')
    cat >"$work/floor.c" <<C
#include <string.h>
#include <unistd.h>
static const char output[] = "$escaped";
int main(void)
{
    char input[4096];
    while (read(0, input, sizeof input) > 0) {
    }
    const char *line = output;
    const char *end = output + sizeof output - 1;
    while (line < end) {
        const char *feed = memchr(line, '\n', (size_t)(end - line));
        size_t length = feed ? (size_t)(feed - line) + 1 : (size_t)(end - line);
        if (write(1, line, length) < 0) {
            return 1;
        }
        line += length;
    }
    return 0;
}
C
    "$cc" -O2 -o "$work/floor" "$work/floor.c"
}

printf 'Fiat\nPanda\nZielony\n5,5\n7\n\n' >"$work/whole.txt"
"$kalmiro" <"$work/whole.txt" >"$work/whole.out"
make_floor
cmp -s "$work/whole.out" <("$work/floor" <"$work/whole.txt") || { echo "floor writes other bytes" >&2; exit 1; }

{ head -c "$word_bytes" /dev/zero | tr '\0' a; printf '\nPanda\nZielony\n5\n7\n\n'; } >"$work/word.txt"

refusals() {
    printf 'Fiat Panda Zielony\n'
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print "abc" }'
    printf '5\n7\n\n'
}
refusals 10000 >"$work/refused10k.txt"
refusals 100000 >"$work/refused100k.txt"

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "kalmiro: $kalmiro"

a_kalmiro=$(best_of "$runs" "$work/whole.txt" "$kalmiro")
a_floor=$(best_of "$runs" "$work/whole.txt" "$work/floor")
printf '(a) %d whole runs: kalmiro %.3f s, C floor %.3f s, ratio %s (goal <= 1.3)\n' \
    "$runs" "$a_kalmiro" "$a_floor" "$(ratio "$a_kalmiro" "$a_floor")"

b_kalmiro=$(best_of 1 "$work/word.txt" "$kalmiro")
b_wc=$(best_of 1 "$work/word.txt" wc -w)
b_peak=$(peak_kib "$work/word.txt" "$kalmiro")
b_wc_peak=$(peak_kib "$work/word.txt" wc -w)
printf '(b) 32 MiB word: kalmiro %.3f s, wc -w %.3f s, ratio %s (goal <= 1.5); ' \
    "$b_kalmiro" "$b_wc" "$(ratio "$b_kalmiro" "$b_wc")"
printf 'peak kalmiro %d KiB, wc -w %d KiB, %s x the word (goal <= 2.5)\n' \
    "$b_peak" "$b_wc_peak" "$(ratio "$b_peak" $((word_bytes / 1024)))"

c_small=$(best_of 1 "$work/refused10k.txt" "$kalmiro")
c_large=$(best_of 1 "$work/refused100k.txt" "$kalmiro")
c_small_peak=$(peak_kib "$work/refused10k.txt" "$kalmiro")
c_large_peak=$(peak_kib "$work/refused100k.txt" "$kalmiro")
printf '(c) refused answers: 10000 %.3f s, 100000 %.3f s, ratio %s (goal about 10); ' \
    "$c_small" "$c_large" "$(ratio "$c_large" "$c_small")"
printf 'peak %d KiB and %d KiB, ratio %s (goal flat, 1)\n' \
    "$c_small_peak" "$c_large_peak" "$(ratio "$c_large_peak" "$c_small_peak")"
