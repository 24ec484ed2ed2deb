#!/bin/sh
# One scripted run of kalmiro under valgrind memcheck: it passes only when kalmiro ran to the
# end given, ending with the status given and telling standard error exactly what is given
# (one line, or nothing), and memcheck found no error and no leak. A valgrind that cannot start
# tells its own reason and writes no such line, so it cannot pass for the program.
#   memcheck.sh VALGRIND SUPPRESSIONS KALMIRO INPUT STATUS [STDERR-LINE]
valgrind=$1 suppressions=$2 kalmiro=$3 input=$4 expected_status=$5 expected_err=${6-}
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
"$valgrind" -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
    --errors-for-leak-kinds=all --suppressions="$suppressions" "$kalmiro" <"$input" >/dev/null 2>"$err"
status=$?
if [ -n "$expected_err" ]; then
    printf '%s\n' "$expected_err" | cmp -s - "$err"
else
    ! [ -s "$err" ]
fi
told=$?
if [ "$status" -ne "$expected_status" ] || [ "$told" -ne 0 ]; then
    echo "expected status $expected_status and ${expected_err:-nothing} on standard error;" \
        "got status $status and this:" >&2
    cat "$err" >&2
    exit 1
fi
echo "kalmiro ended with $status under memcheck, telling ${expected_err:-nothing}"
