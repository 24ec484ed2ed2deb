#!/usr/bin/env bash
# The checks of kalmiro installed from its .deb, run where it is installed: installed.sh CHECK.
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# Stops a check that the package's state here does not allow: it skips, giving the reason, or
# fails where the variable named is 1, as the test preset that requires that state sets it.
# not_in_the_state_needed VARIABLE REASON
not_in_the_state_needed() {
    if [[ ${!1:-0} == 1 ]]; then
        echo "$2" >&2
        exit 1
    fi
    echo "skipped: $2"
    exit "$skipped"
}

# Stops the check unless this version's .deb is installed, as the installed test preset
# requires.
need_this_version_installed() {
    need dpkg-query
    local installed
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' kalmiro 2>/dev/null || true)
    [[ $installed == "installed $KALMIRO_VERSION" ]] && return 0
    not_in_the_state_needed KALMIRO_INSTALLED_REQUIRED \
        "kalmiro $KALMIRO_VERSION is not installed from its .deb (dpkg knows: ${installed:-nothing})"
}

# kalmiro runs from the PATH, and its directory of documents can be read.
where_it_is() {
    need_this_version_installed
    test "$(command -v kalmiro)" = /usr/bin/kalmiro
    writes_the_whole_run kalmiro
    test "$(stat -c %a /usr/share/doc/kalmiro)" = 755
    echo "kalmiro runs from the PATH, and its documents can be read"
}

# man finds the English page in a locale of no language of its own or where English is asked
# for (as the Polish page tells), and the Polish one where Polish is asked for.
manual_pages() {
    need man
    need_this_version_installed
    test "$(LC_ALL=C.UTF-8 man -w kalmiro)" = /usr/share/man/man1/kalmiro.1.gz
    test "$(man -L en -w kalmiro)" = /usr/share/man/man1/kalmiro.1.gz
    test "$(man -L pl -w kalmiro)" = /usr/share/man/pl/man1/kalmiro.1.gz
    echo "man finds the English page and the Polish one"
}

# Once the package is removed, no file of it is left, and no kalmiro on the PATH, as the
# removed test preset requires. The files are those of the .deb that package.deb made here:
# where it has made none, there is nothing to look for.
nothing_left() {
    need dpkg-query
    need_package_tools deb
    [[ -f $(made_package deb) ]] ||
        not_in_the_state_needed KALMIRO_REMOVED_REQUIRED \
            "no .deb of kalmiro $KALMIRO_VERSION was made here, by the check package.deb, to compare with"
    need_packages deb
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' kalmiro 2>/dev/null || true)
    if [[ $status == installed || $status == half-* || $status == unpacked ]]; then
        not_in_the_state_needed KALMIRO_REMOVED_REQUIRED "kalmiro is still installed (dpkg knows: $status)"
    fi
    local file left=()
    while IFS= read -r file; do
        [[ -e /$file || -L /$file ]] && left+=("/$file")
    done < <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print substr($6, 3) }')
    if ((${#left[@]})); then
        printf 'left behind: %s\n' "${left[@]}" >&2
        return 1
    fi
    if command -v kalmiro; then
        echo "a kalmiro is still on the PATH" >&2
        return 1
    fi
    echo "no file of the .deb is left, and no kalmiro is on the PATH"
}

"$@"
