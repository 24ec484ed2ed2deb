# shellcheck shell=bash
# What the developers' checks share; sourced by each. A check's exit status is CTest's verdict:
# 0 passes, 77 skips, anything else fails. CTest gives each check:
#   KALMIRO_SOURCE         the source tree
#   KALMIRO_VERSION        the project's version
#   KALMIRO_RELEASE_BUILD  the release build, which the fixture release.build keeps up to date
#   KALMIRO_PACKAGES       where the fixture package.build makes both packages of it
#   KALMIRO_WORK           a folder of the check's own, emptied before it runs; no check
#                          empties or deletes any other
set -Eeuo pipefail
# A check that fails says where, whatever the command that failed printed.
trap 'echo "${BASH_SOURCE[0]}: line $LINENO: failed: $BASH_COMMAND" >&2' ERR

skipped=77

# Stops the check unless every tool named is on the PATH. Locally it skips, naming what is
# missing; where KALMIRO_CHECKS_NEED_EVERY_TOOL=1, as in CI, it fails instead, so that no check
# drops out unseen.
need() {
    local tool missing=()
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    ((${#missing[@]} == 0)) && return 0
    if [[ ${KALMIRO_CHECKS_NEED_EVERY_TOOL:-0} == 1 ]]; then
        echo "missing ${missing[*]}, and every tool is needed here" >&2
        exit 1
    fi
    echo "skipped: missing ${missing[*]}"
    exit "$skipped"
}

# What the packages fixture needs; the checks of its packages need it too, since without it
# there are no packages to check.
need_the_packages() {
    need dpkg-parsechangelog rpmbuild "$@"
    deb=$KALMIRO_PACKAGES/kalmiro_${KALMIRO_VERSION}_$(dpkg --print-architecture).deb
    rpm=$(echo "$KALMIRO_PACKAGES/kalmiro-$KALMIRO_VERSION"-*."$(uname -m)".rpm)
    [[ -f $deb && -f $rpm ]] || {
        echo "the packages fixture made no .deb and .rpm of $KALMIRO_VERSION in $KALMIRO_PACKAGES" >&2
        exit 1
    }
}

# Runs a kalmiro on the scripted whole run and compares what it wrote.
writes_the_whole_run() {
    "$1" <"$KALMIRO_SOURCE/tests/runs/whole.txt" | cmp - "$KALMIRO_SOURCE/tests/runs/whole.out"
    echo "$1 wrote the expected run"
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

# Copies the source tree into a folder as a release tarball holds it: every file that git
# tracks or would track (a new one not added yet too, but none that it ignores), as it is in
# the working tree, and no history. Outside a git work tree, the tree as it is, without its
# build folder. git only reads here, so that checks may copy the same tree side by side.
copy_of_the_source() {
    local into=$1
    mkdir -p "$into"
    if git -C "$KALMIRO_SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (
            cd "$KALMIRO_SOURCE"
            git ls-files -z --cached --others --exclude-standard |
                while IFS= read -r -d '' file; do
                    # A tracked file deleted in the working tree is not in the copy.
                    if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi
                done |
                tar -c --no-recursion --owner=0 --group=0 --numeric-owner \
                    --mode=u+rw,go-w,a+rX --null --files-from=-
        ) | tar -x --no-same-permissions -C "$into"
    else
        tar -c -C "$KALMIRO_SOURCE" --exclude=./build --exclude=./.git . |
            tar -x --no-same-permissions -C "$into"
    fi
}

# Configures and builds a preset of the source tree in the current folder into a folder of
# its own, with any further cache settings: build_preset PRESET FOLDER [SETTING...].
build_preset() {
    local preset=$1 into=$2
    shift 2
    cmake --preset "$preset" -B "$into" "$@" >/dev/null
    cmake --build "$into" >/dev/null
}

rm -rf "${KALMIRO_WORK:?}"
mkdir -p "$KALMIRO_WORK"
cd "$KALMIRO_SOURCE"
