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

# The LLVM version CI uses: the first one in cmake/llvm-versions that this Debian has
# installed or can install. So a Debian that has 19 keeps it, and one without it gets a
# newer version that the project has checked.
ci_llvm_version() {
    local version versions
    mapfile -t versions < <(grep -E '^[0-9]+$' "$(dirname "${BASH_SOURCE[0]}")/../cmake/llvm-versions")
    for version in "${versions[@]}"; do
        if dpkg-query -W -f='${Status}' "clang-$version" 2>/dev/null | grep -q 'install ok installed' ||
            apt-cache show "clang-$version" >/dev/null 2>&1; then
            echo "$version"
            return
        fi
    done
    echo "no LLVM of the versions in cmake/llvm-versions is available here" >&2
    return 1
}

# The packages listed in .ci/packages, with @LLVM@ standing for the LLVM version.
ci_packages() {
    sed -e 's/#.*//' -e "s/@LLVM@/$1/g" "$(dirname "${BASH_SOURCE[0]}")/packages" | xargs -n1
}

# Runs a kalmiro (with any command before it, such as qemu) on the scripted whole run and
# compares what it wrote.
writes_the_whole_run() {
    local out
    out=$(mktemp)
    "$@" <tests/runs/whole.txt >"$out"
    cmp "$out" tests/runs/whole.out
    rm -f "$out"
    echo "$* wrote the expected run"
}

# The four properties that hardening-check must find, each by its own "yes": every version
# of hardening-check prints them so, whatever else it checks.
has_the_four_hardening_properties() {
    local report property
    report=$(hardening-check "$1" || true)
    printf '%s\n' "$report"
    for property in 'Position Independent Executable' 'Stack protected' \
        'Read-only relocations' 'Immediate binding'; do
        grep -q "^ $property: yes" <<<"$report" || {
            echo "$1: hardening-check does not find \"$property: yes\"" >&2
            return 1
        }
    done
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
