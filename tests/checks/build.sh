#!/usr/bin/env bash
# The builds that ship, each the fixture of the checks and tests that run it:
# build.sh preset PRESET DIRECTORY [TOOL...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# Configures and builds PRESET into DIRECTORY, which stays from one run to the next, so that
# only what changed is built again; without a TOOL, such as a cross compiler, it skips.
preset() {
    local preset=$1 directory=$2
    shift 2
    need "$@"
    build_preset "$preset" "$directory"
    echo "$directory holds the $preset build"
}

"$@"
