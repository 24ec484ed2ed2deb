# What the scripts under .ci share; sourced, not run.

# Starts a step: its name, and the seconds since the run began.
step() { printf '\n==== %s  [%s s]\n' "$*" "$SECONDS"; }

# The packages listed in .ci/packages.
ci_packages() { sed 's/#.*//' "$(dirname "${BASH_SOURCE[0]}")/packages" | xargs -n1; }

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
