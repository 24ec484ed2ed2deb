# shellcheck shell=bash
# What the scripts under .ci share; sourced, not run.

# Starts a step: its name, and the seconds since the run began. The time each step took is
# kept for steps_taken.
step_names=()
step_starts=()
step() {
    step_names+=("$*")
    step_starts+=("$SECONDS")
    printf '\n==== %s  [%s s]\n' "$*" "$SECONDS"
}

# How long each step took, as a table.
steps_taken() {
    local i end
    printf '\n%6s  %s\n' seconds step
    for i in "${!step_names[@]}"; do
        end=${step_starts[i + 1]:-$SECONDS}
        printf '%6s  %s\n' "$((end - step_starts[i]))" "${step_names[i]}"
    done
}

# The packages listed in .ci/packages, with @LLVM@ standing for the LLVM version.
ci_packages() {
    sed -e 's/#.*//' -e "s/@LLVM@/$1/g" "$(dirname "${BASH_SOURCE[0]}")/packages" | xargs -n1
}

# The LLVM version to install where none of cmake/llvm-versions is installed: the first one that
# this Debian's archive has. The apt lists must be up to date.
llvm_to_install() {
    local version versions
    mapfile -t versions < <(grep -E '^[0-9]+$' "$(dirname "${BASH_SOURCE[0]}")/../cmake/llvm-versions")
    for version in "${versions[@]}"; do
        if apt-cache show "clang-$version" >/dev/null 2>&1; then
            echo "$version"
            return
        fi
    done
    echo "no LLVM of the versions in cmake/llvm-versions can be installed here" >&2
    return 1
}

# Runs a command while eight busy loops per core, at normal priority, make the machine about
# eight times slower for it, as a shared CI machine or a slow one can be. The loops end with
# the command however the run ends: each runs only while the script and the function's own
# shell live; that shell ends them itself when it exits, and the end of either, by a signal
# too, ends every loop at once.
with_busy_cores() (
    loops=()
    owner=$BASHPID
    trap 'kill "${loops[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
    for ((i = 0; i < 8 * $(nproc); i++)); do
        (while kill -0 "$owner" 2>/dev/null && kill -0 "$$" 2>/dev/null; do :; done) &
        loops+=($!)
    done
    "$@"
)
