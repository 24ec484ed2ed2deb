# shellcheck shell=bash
# What the developer checks share; sourced by each. A check's exit status is CTest's verdict:
# 0 passes, 77 skips, anything else fails. CTest gives each check:
#   KALMIRO_SOURCE         the source tree
#   KALMIRO_VERSION        the project's version
#   KALMIRO_RELEASE_BUILD  the release build, which the test release.build (the fixture
#                          release_build) keeps up to date
#   KALMIRO_PACKAGES       where the fixtures package.deb and package.rpm make its packages,
#                          each in a directory of its format's name
#   KALMIRO_OWN_LABEL      the label of the program's own tests
#   KALMIRO_WORK           a directory of the check's own, emptied before it runs; no check
#                          empties or deletes any other
set -Eeuo pipefail
# A check that fails says where, whatever the command that failed printed.
trap 'echo "${BASH_SOURCE[0]}: line $LINENO: failed: $BASH_COMMAND" >&2' ERR

skipped=77

# git reads neither the user's settings nor the system's: a contributor's hooks, signing or
# excludes can neither fail a check nor change what it sees.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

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

# What making a package of each format needs: the format's own tools.
declare -A package_tools=([deb]="dpkg-deb dpkg-shlibdeps" [rpm]="rpmbuild")

# Stops the check unless the tools that make the packages of the formats given are here:
# need_package_tools FORMAT...
need_package_tools() {
    local format tools
    for format; do
        read -ra tools <<<"${package_tools[$format]}"
        need "${tools[@]}"
    done
}

# The file that the fixture package.FORMAT makes, whether it is there or not: made_package FORMAT
made_package() {
    if [[ $1 == deb ]]; then
        echo "$KALMIRO_PACKAGES/deb/kalmiro_${KALMIRO_VERSION}_$(dpkg --print-architecture).deb"
    else
        echo "$KALMIRO_PACKAGES/rpm/kalmiro-$KALMIRO_VERSION"-*."$(uname -m)".rpm
    fi
}

# Stops the check unless the packages of the formats given were made by their fixtures, whose
# tools it needs; sets deb and rpm to the files of the formats given. need_packages FORMAT...
need_packages() {
    need_package_tools "$@"
    local format made
    for format; do
        if [[ $format == deb ]]; then
            deb=$(made_package deb)
            made=$deb
        else
            rpm=$(made_package rpm)
            made=$rpm
        fi
        [[ -f $made ]] || {
            echo "the fixture package.$format made no .$format of $KALMIRO_VERSION in $KALMIRO_PACKAGES/$format" >&2
            exit 1
        }
    done
}

# Passes when two texts are the same; otherwise shows how they differ, control characters
# made visible, and fails: same_text EXPECTED ACTUAL.
same_text() {
    cmp -s "$1" "$2" && return 0
    echo "$2 differs from $1:" >&2
    diff -u --label "$1" --label "$2" <(cat -v "$1") <(cat -v "$2") >&2 || true
    return 1
}

# Runs a kalmiro on the scripted whole run and compares what it wrote.
writes_the_whole_run() {
    local wrote
    wrote=$(mktemp "$KALMIRO_WORK/whole-run.XXXXXX")
    "$1" <"$KALMIRO_SOURCE/tests/runs/whole.txt" >"$wrote"
    same_text "$KALMIRO_SOURCE/tests/runs/whole.out" "$wrote"
    echo "$1 wrote the expected run"
}

# Runs a command with what it prints kept aside, and shows all of it only when the command
# fails, so that a failing build or packaging step shows its own messages: quietly COMMAND...
quietly() {
    local log status=0
    log=$(mktemp "$KALMIRO_WORK/output.XXXXXX")
    "$@" >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        printf '%s failed with status %s, after printing:\n' "$*" "$status" >&2
        cat "$log" >&2
    fi
    rm -f "$log"
    return "$status"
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

# Copies the source tree into a directory as a release tarball holds it: every file that git
# tracks or would track (a new one not added yet too, but none that the project's .gitignore
# files or the repository's info/exclude ignore), as it is in the working tree, and no
# history. A tree without .git is copied as it is, without its build directory. git only reads
# here, so that checks may copy the same tree side by side; where it cannot read the tree, the
# check fails with git's reason.
copy_of_the_source() {
    local into=$1 files=$1.files exclude excludes=()
    mkdir -p "$into"
    if [[ -e $KALMIRO_SOURCE/.git ]]; then
        need git
        exclude=$(git -C "$KALMIRO_SOURCE" rev-parse --path-format=absolute --git-path info/exclude)
        [[ -f $exclude ]] && excludes=(--exclude-from="$exclude")
        git -C "$KALMIRO_SOURCE" ls-files -z --cached --others --exclude-per-directory=.gitignore \
            "${excludes[@]}" >"$files"
        (
            cd "$KALMIRO_SOURCE"
            while IFS= read -r -d '' file; do
                # A tracked file deleted in the working tree is not in the copy.
                if [[ -e $file || -L $file ]]; then printf '%s\0' "$file"; fi
            done <"$files" |
                tar -c --no-recursion --owner=0 --group=0 --numeric-owner \
                    --mode=u+rw,go-w,a+rX --null --files-from=-
        ) | tar -x --no-same-permissions -C "$into"
    else
        tar -c -C "$KALMIRO_SOURCE" --exclude=./build --exclude=./.git . |
            tar -x --no-same-permissions -C "$into"
    fi
}

# Configures and builds a preset of the source tree in the current directory into a directory
# of its own, with any further cache settings: build_preset PRESET DIRECTORY [SETTING...].
build_preset() {
    local preset=$1 into=$2
    shift 2
    quietly cmake --preset "$preset" -B "$into" "$@"
    quietly cmake --build "$into"
}

rm -rf "${KALMIRO_WORK:?}"
mkdir -p "$KALMIRO_WORK"
cd "$KALMIRO_SOURCE"
