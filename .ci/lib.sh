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

# Runs a command while eight busy loops per core, at normal priority, make the machine about
# eight times slower for it, as a shared CI machine or a slow one can be.
with_busy_cores() {
    local loops=() status=0 i
    for ((i = 0; i < 8 * $(nproc); i++)); do
        (while :; do :; done) &
        loops+=($!)
    done
    "$@" || status=$?
    kill "${loops[@]}"
    wait "${loops[@]}" 2>/dev/null || true
    return "$status"
}
