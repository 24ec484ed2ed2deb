#!/usr/bin/env bash
# Writes the expected outputs in tests/runs again from a build of kalmiro, for a change of its
# output that is meant; the tests read the program's texts from them. Read what changed with
# git diff before committing it. Run by the target expected-output:
#   cmake --build --preset dev --target expected-output
# Writes, from KALMIRO: each scripted run's output, NAME.out from the answers in NAME.txt, and
# the one line on standard error of each run that fails (NAME.err).
# write-expected.sh KALMIRO RUNS
set -euo pipefail
kalmiro=$1
runs=$2

for answers in "$runs"/*.txt; do
    "$kalmiro" <"$answers" >"${answers%.txt}.out"
done

# Writes what a run that must fail wrote on standard error, and fails unless the run failed
# with status 1 and wrote one line: failing NAME COMMAND...
failing() {
    local name=$1 status=0
    shift
    "$@" 2>"$runs/$name.err" || status=$?
    if ((status != 1)) || (($(wc -l <"$runs/$name.err") != 1)); then
        echo "write-expected.sh: $name: kalmiro ended with status $status and wrote:" >&2
        cat "$runs/$name.err" >&2
        exit 1
    fi
}
failing read_fails "$kalmiro" </ >/dev/null
failing write_fails "$kalmiro" </dev/null >/dev/full
# A word of 64 MiB where the address space is limited to as much: the word cannot be held.
words=$(mktemp)
trap 'rm -f "$words"' EXIT
head -c $((64 * 1024 * 1024)) /dev/zero | tr '\0' a >"$words"
limited() { (ulimit -v $((64 * 1024)) && exec "$@"); }
failing memory_runs_out limited "$kalmiro" <"$words" >/dev/null
echo "wrote the expected outputs in $runs from $kalmiro; read them with git diff"
