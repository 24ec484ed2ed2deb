#!/bin/sh
# One scripted run of kalmiro under valgrind memcheck: it passes only when kalmiro, run first
# without valgrind, ends with the status given, and under valgrind ends with the same status
# and tells standard error exactly what it told without (one line, or nothing), and memcheck
# found no error and no leak. A valgrind that cannot start tells its own reason instead, so it
# cannot pass for the program.
#   memcheck.sh VALGRIND SUPPRESSIONS KALMIRO INPUT STATUS
valgrind=$1 suppressions=$2 kalmiro=$3 input=$4 expected_status=$5
plain_err=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$plain_err" "$err"' EXIT
"$kalmiro" <"$input" >/dev/null 2>"$plain_err"
plain_status=$?
if [ "$plain_status" -ne "$expected_status" ]; then
    echo "without valgrind, kalmiro ended with $plain_status, not $expected_status, and told:" >&2
    cat "$plain_err" >&2
    exit 1
fi
"$valgrind" -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --suppressions="$suppressions" "$kalmiro" <"$input" >/dev/null 2>"$err"
status=$?
if [ "$status" -ne "$expected_status" ] || ! cmp -s "$plain_err" "$err"; then
    echo "expected status $expected_status and, on standard error, what kalmiro told without" \
        "valgrind:" >&2
    cat "$plain_err" >&2
    echo "got status $status and this:" >&2
    cat "$err" >&2
    exit 1
fi
echo "kalmiro ended with $status under memcheck, telling standard error what it told without"
