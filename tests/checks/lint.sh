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

"$@"
