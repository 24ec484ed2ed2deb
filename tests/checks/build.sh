#!/usr/bin/env bash
# The builds that ship, each the fixture of the checks and tests that run it:
# build.sh preset PRESET FOLDER [TOOL...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# Configures and builds PRESET into FOLDER, which stays from one run to the next, so that only
# what changed is built again; without a TOOL, such as a cross compiler, it skips.
preset() {
    local preset=$1 folder=$2
    shift 2
    need "$@"
    build_preset "$preset" "$folder"
    echo "$folder holds the $preset build"
}

"$@"
