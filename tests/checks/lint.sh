#!/usr/bin/env bash
# The lint checks, one per CTest test: lint.sh CHECK [ARGUMENT...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# Every shell script of the project: shellcheck SCRIPT...
shellcheck_finds_nothing() {
    need shellcheck
    shellcheck --external-sources "$@"
    echo "shellcheck finds nothing in $*"
}

# Every C and C++ source as .clang-format lays it out, by the clang-format of the project's
# LLVM version: clang_format CLANG_FORMAT SOURCE...
clang_format() {
    local clang_format=$1
    shift
    need "$clang_format"
    "$clang_format" --dry-run --Werror "$@"
    echo "$clang_format would change nothing in $# sources"
}

# Every fixture that a test of the build requires is set up by a test, as CTest itself lists
# the tests, the discovered ones too: a test whose fixture nobody sets up runs without what it
# needs, or on what an earlier run left behind. fixtures_set_up BUILD
fixtures_set_up() {
    need jq
    local tests=$KALMIRO_WORK/tests.json missing
    ctest --test-dir "$1" --show-only=json-v1 >"$tests"
    missing=$(jq -r '
        [.tests[] | .properties // [] | .[] | select(.name == "FIXTURES_SETUP") | .value[]] as $set_up
        | .tests[] | .name as $test | .properties // [] | .[]
        | select(.name == "FIXTURES_REQUIRED") | .value[]
        | select(. as $fixture | $set_up | index([$fixture]) | not)
        | "\($test) requires the fixture \"\(.)\", which no test sets up"' "$tests")
    if [[ -n $missing ]]; then
        echo "$missing" >&2
        return 1
    fi
    echo "every fixture that the $(jq '.tests | length' "$tests") tests of $1 require is set up by a test"
}

"$@"
