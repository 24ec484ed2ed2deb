#!/usr/bin/env bash
# The package checks, one per CTest test: package.sh CHECK. "fixture deb" and "fixture rpm"
# make the package of that format of the release build (which the fixture release.build
# makes), each into a directory of its own; the other checks read what those made.
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

fixture() {
    need_package_tools "$1"
    cpack --config "$KALMIRO_RELEASE_BUILD/CPackConfig.cmake" -G "${1^^}" -B "$KALMIRO_WORK"
}

# A plain install holds the program and both manual pages, and no licence file of the .rpm's.
plain_install() {
    local installed=$KALMIRO_WORK/installed
    quietly cmake --install "$KALMIRO_RELEASE_BUILD" --prefix "$installed"
    test -x "$installed/bin/kalmiro"
    test -f "$installed/share/man/man1/kalmiro.1.gz"
    test -f "$installed/share/man/pl/man1/kalmiro.1.gz"
    test ! -e "$installed/share/licenses"
    echo "a plain install holds the program and both manual pages, and no licence file of the .rpm's"
    writes_the_whole_run "$installed/bin/kalmiro"
}

# The .deb holds the program, both manual pages and the documents, each file with its mode.
contents() {
    need_packages deb
    dpkg-deb --info "$deb"
    dpkg-deb --contents "$deb" | awk '{ print $1, $6 }' >"$KALMIRO_WORK/contents"
    cat "$KALMIRO_WORK/contents"
    diff - <(grep -v '/$' "$KALMIRO_WORK/contents") <<'FILES'
-rwxr-xr-x ./usr/bin/kalmiro
-rw-r--r-- ./usr/share/doc/kalmiro/changelog.gz
-rw-r--r-- ./usr/share/doc/kalmiro/copyright
-rw-r--r-- ./usr/share/man/man1/kalmiro.1.gz
-rw-r--r-- ./usr/share/man/pl/man1/kalmiro.1.gz
FILES
    if grep '/$' "$KALMIRO_WORK/contents" | grep -v '^drwxr-xr-x '; then
        echo "these directories in the .deb are not 0755" >&2
        return 1
    fi
    dpkg-deb --extract "$deb" "$KALMIRO_WORK/deb"
    writes_the_whole_run "$KALMIRO_WORK/deb/usr/bin/kalmiro"
    same_licence "$KALMIRO_WORK/deb/usr/share/doc/kalmiro/copyright"
}

# The copyright file names the holder of LICENSE and holds its text: same_licence COPYRIGHT
same_licence() {
    grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)" "$1"
    # The text of the last paragraph, License:, undone from the copyright format: each line
    # indented by a space, an empty line written as a full stop.
    diff <(sed '1,/^Copyright (c) /d' LICENSE | sed '1{/^$/d}') \
        <(awk 'text { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
               /^License: / && after_blank { text = 1 }
               { after_blank = ($0 == "") }' "$1")
    echo "the copyright file names the holder of LICENSE and holds its text"
}

# The release build with its program directory given whole, as some distributions give it:
# /usr/games. The fixture of the checks below, which read it: games_build DIRECTORY.
games_build() {
    build_preset release "$1" -DCMAKE_INSTALL_BINDIR=/usr/games
    echo "$1 holds the release build that installs into /usr/games"
}

# The program stays 0755 in the package of the format when it is installed into /usr/games:
# games FORMAT BUILD.
games() {
    local format=$1 build=$2
    need_package_tools "$format"
    (cd "$build" && quietly cpack -G "${format^^}" -B "$KALMIRO_WORK")
    if [[ $format == deb ]]; then
        dpkg-deb --contents "$KALMIRO_WORK"/kalmiro_*.deb | grep -E '^-rwxr-xr-x .* \./usr/games/kalmiro$'
    else
        need rpm
        rpm -qlvp "$KALMIRO_WORK"/kalmiro-*.rpm | grep -E '^-rwxr-xr-x .* /usr/games/kalmiro$'
    fi
    echo "in the .$format built with CMAKE_INSTALL_BINDIR=/usr/games, the program is 0755"
}

# A stripped install of that build works: stripped_install BUILD.
stripped_install() {
    DESTDIR=$KALMIRO_WORK/destdir quietly cmake --install "$1" --prefix /usr --strip
    test -x "$KALMIRO_WORK/destdir/usr/games/kalmiro"
    writes_the_whole_run "$KALMIRO_WORK/destdir/usr/games/kalmiro"
    echo "a stripped install into /usr/games works"
}

lintian_finds_nothing() {
    need_packages deb
    need lintian
    lintian --fail-on error,warning "$deb"
}

hardened() {
    need_packages deb
    need hardening-check
    dpkg-deb --extract "$deb" "$KALMIRO_WORK/deb"
    has_the_four_hardening_properties "$KALMIRO_WORK/deb/usr/bin/kalmiro"
}

# rpmlint's own exit status decides, through the project's filters.
rpmlint_finds_nothing() {
    need_packages rpm
    need rpmlint
    rpmlint -r packaging/kalmiro.rpmlintrc "$rpm"
}

# The .rpm holds the same files as the .deb, byte for byte, and the licence's text, which it
# marks as the licence, and its kalmiro works.
same_files() {
    need_packages deb rpm
    need rpm2cpio cpio
    dpkg-deb --extract "$deb" "$KALMIRO_WORK/deb"
    mkdir "$KALMIRO_WORK/rpm"
    # Not through a pipe: cpio stops reading at the archive's trailer, and an rpm2cpio still
    # writing the padding after it would fail on the closed pipe.
    rpm2cpio "$rpm" >"$KALMIRO_WORK/payload.cpio"
    (cd "$KALMIRO_WORK/rpm" && cpio -idm --quiet <"$KALMIRO_WORK/payload.cpio")
    files_of() {
        (cd "$1" && find . -type f -not -path './usr/share/licenses/*' | sort)
    }
    diff <(files_of "$KALMIRO_WORK/deb") <(files_of "$KALMIRO_WORK/rpm")
    diff -r --exclude=licenses "$KALMIRO_WORK/deb" "$KALMIRO_WORK/rpm"
    echo "the .rpm holds the same files as the .deb, byte for byte, and the licence"
    cmp LICENSE "$KALMIRO_WORK/rpm/usr/share/licenses/kalmiro/LICENSE"
    rpm -qp --licensefiles "$rpm" | grep -qx /usr/share/licenses/kalmiro/LICENSE
    echo "the .rpm marks LICENSE as its licence"
    writes_the_whole_run "$KALMIRO_WORK/rpm/usr/bin/kalmiro"
}

# The .rpm's changelog is the one that the build wrote from packaging/changelog, byte for byte,
# Polish letters and all: each release, in the changelog's order, with its text. No build
# machine is named.
changelog() {
    need_packages rpm
    rpm -qp --changelog "$rpm" | without_trailing_blank_lines >"$KALMIRO_WORK/in-the-rpm"
    without_trailing_blank_lines <"$KALMIRO_RELEASE_BUILD/rpm-changelog" >"$KALMIRO_WORK/written"
    same_text "$KALMIRO_WORK/written" "$KALMIRO_WORK/in-the-rpm"
    # It holds every release of packaging/changelog, newest first, each once.
    diff <(sed -n 's/^kalmiro (\([^)]*\)).*/\1/p' packaging/changelog) \
        <(sed -n 's/^\* .* - \([^ ]*\)-[^- ]*$/\1/p' "$KALMIRO_WORK/in-the-rpm")
    echo "the .rpm's changelog is the build's, with all $(grep -c '^\* ' "$KALMIRO_WORK/in-the-rpm") releases"
    test "$(rpm -qp --queryformat '%{BUILDHOST}' "$rpm")" = reproducible
}

# Standard input without the empty lines at its end, which rpm adds after the last entry.
without_trailing_blank_lines() {
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# Every file in the .deb bears the time of the latest changelog entry, as Debian's own parser
# reads it.
time_stamps() {
    need_packages deb
    need dpkg-parsechangelog
    local latest other
    latest=$(dpkg-parsechangelog -l packaging/changelog -STimestamp)
    dpkg-deb --extract "$deb" "$KALMIRO_WORK/deb"
    other=$(find "$KALMIRO_WORK/deb" -mindepth 1 -printf '%Ts %p\n' | awk -v t="$latest" '$1 != t')
    if [[ -n $other ]]; then
        printf 'not of the changelog'"'"'s time, %s:\n%s\n' "$latest" "$other" >&2
        return 1
    fi
    echo "every file in the .deb bears the changelog's time, $latest seconds after the epoch"
}

# Passes when two packages are the same, byte for byte; otherwise shows where they differ:
# their fields and their lists of files with modes, owners, sizes and times, or, where those
# agree, the first bytes that differ. same_package PACKAGE PACKAGE, each a .deb or each a .rpm
same_package() {
    cmp -s "$1" "$2" && return 0
    echo "$2 differs from $1:" >&2
    local info=(dpkg-deb --info) files=(dpkg-deb --contents)
    if [[ $1 == *.rpm ]]; then
        info=(rpm -qip)
        files=(rpm -qlvp)
    fi
    diff -u --label "$1" --label "$2" <("${info[@]}" "$1") <("${info[@]}" "$2") >&2 &&
        diff -u --label "$1" --label "$2" <("${files[@]}" "$1") <("${files[@]}" "$2") >&2 &&
        cmp "$1" "$2" >&2
    return 1
}

# Copies of the source tree, as a release tarball holds it, made elsewhere, later and under
# umask 027 too, make the same package of the format as the fixture: with no git history, its
# time stamps come from the changelog alone. Each copy is built by the README's build-and-run
# command, and its kalmiro writes the whole run. The copy under umask 027 lies in a directory
# whose path has a space, as the README says the commands work there; the .rpm, which rpmbuild
# makes elsewhere then, is the same, and the directory it was made in is gone afterwards.
# reproducible FORMAT
reproducible() {
    local format=$1 umask tree package
    need_packages "$format"
    if [[ $format == deb ]]; then package=$deb; else package=$rpm; fi
    for umask in 022 027; do
        tree=$KALMIRO_WORK/copy-$umask/kalmiro
        [[ $umask == 027 ]] && tree="$KALMIRO_WORK/copy-$umask/Moje projekty/kalmiro"
        (
            umask "$umask"
            copy_of_the_source "$tree"
            cd "$tree"
            quietly cmake --preset release
            quietly cmake --build --preset release
            writes_the_whole_run build/release/kalmiro
            cd build/release
            cpack -G "${format^^}" >"$KALMIRO_WORK/cpack.log" 2>&1 || {
                cat "$KALMIRO_WORK/cpack.log" >&2
                exit 1
            }
        )
        same_package "$package" "$tree/build/release/$(basename "$package")"
        if [[ $format == rpm && $umask == 027 ]]; then
            made_elsewhere_and_removed "$KALMIRO_WORK/cpack.log"
        fi
        echo "the copy in \"${tree%/kalmiro}\", built under umask $umask, made the same .$format"
    done
}

# The directory where cpack, by its log, made a .rpm away from a build directory whose path
# has a space is removed once cpack has exited. made_elsewhere_and_removed LOG
made_elsewhere_and_removed() {
    local made_in waited=0
    made_in=$(grep -o -m 1 '/tmp/kalmiro-rpm\.[^/ ]*' "$1" | sed -n 1p || true)
    if [[ -z $made_in ]]; then
        echo "cpack did not make the .rpm away from the directory whose path has a space:" >&2
        cat "$1" >&2
        return 1
    fi
    # Removed within a moment of cpack's exit; the limit only stops a check that would wait forever.
    while [[ -e $made_in ]] && ((waited++ < 600)); do sleep 0.5; done
    if [[ -e $made_in ]]; then
        echo "$made_in, where the .rpm was made, is still there" >&2
        return 1
    fi
    echo "the .rpm was made in $made_in, which is gone"
}

# The README's command for the packages, in a copy of the source tree, makes both, named as
# the README says, and each the same as its fixture's.
workflow() {
    need_packages deb rpm
    local tree=$KALMIRO_WORK/copy/kalmiro made
    copy_of_the_source "$tree"
    (cd "$tree" && quietly cmake --workflow --preset package)
    for made in "$deb" "$rpm"; do
        same_package "$made" "$tree/build/release/$(basename "$made")"
    done
    echo "cmake --workflow --preset package made the same .deb and .rpm as the fixtures"
}

# A fortify level that the builder sets is kept, not lowered to 2, in whichever of the flags
# CMake passes to every compilation of the build type it stands; and where the builder's
# flags set none, the level is 2.
fortify_level_kept() {
    local level setting levels build=$KALMIRO_WORK/fortify
    while IFS='|' read -r level setting; do
        rm -rf "$build"
        quietly cmake --preset release -B "$build" "$setting" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        levels=$(grep -o -- '-D_FORTIFY_SOURCE=[0-9]*' "$build/compile_commands.json" | sort -u)
        if [[ $levels != "-D_FORTIFY_SOURCE=$level" ]]; then
            echo "with $setting, the compilations set the levels ${levels//$'\n'/ } instead of $level alone" >&2
            return 1
        fi
        echo "with $setting, the level is $level"
    done <<'SETTINGS'
3|-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=3
3|-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG -D_FORTIFY_SOURCE=3
2|-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG
SETTINGS
}

# A plain build on a machine without GoogleTest builds the program, and configuring reports
# what the README says it reports.
without_googletest() {
    local plain=$KALMIRO_WORK/plain reported
    reported=$(tr '\n' ' ' <README.md | sed -n 's/.*configuring reports "\([^"]*\)".*/\1/p')
    [[ -n $reported ]] || {
        echo "README.md says nothing that configuring reports without GoogleTest" >&2
        return 1
    }
    cmake -S . -B "$plain" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON | tee "$KALMIRO_WORK/plain.log"
    grep -qF -- "$reported" "$KALMIRO_WORK/plain.log" || {
        echo "configuring does not report \"$reported\", as README.md says" >&2
        return 1
    }
    quietly cmake --build "$plain"
    writes_the_whole_run "$plain/kalmiro"
}

# A distribution's own build, CMAKE_BUILD_TYPE=None with the flags of dpkg-buildflags, has no
# developer check, warns of nothing with those flags, and the program's own tests pass in it.
distribution_build() {
    need dpkg-buildflags
    local build=$KALMIRO_WORK/distribution
    quietly cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    quietly cmake --build "$build"
    # The program's own tests, and not one more: no test lacks their label.
    local others
    others=$(ctest --test-dir "$build" --show-only -LE "^$KALMIRO_OWN_LABEL\$")
    if ! grep -qx 'Total Tests: 0' <<<"$others"; then
        echo "tests without the label $KALMIRO_OWN_LABEL in a distribution's build:" >&2
        echo "$others" >&2
        return 1
    fi
    echo "every test of a distribution's build is one of the program's own, labelled $KALMIRO_OWN_LABEL"
    # Its tests start its own kalmiro, whatever this check was given. A failing run's output
    # is shown whole; a passing one's summary alone.
    local log=$KALMIRO_WORK/ctest.log
    if ! env -u KALMIRO_UNDER_TEST -u KALMIRO_LAUNCHER -u KALMIRO_SHIPPED_BUILD \
        ctest --test-dir "$build" --output-on-failure --parallel 2 >"$log" 2>&1; then
        cat "$log"
        return 1
    fi
    tail -n 4 "$log"
}

# The release build for another architecture, cross-compiled by its fixture, is built for
# that machine: cross_machine KALMIRO MACHINE COMPILER, MACHINE as readelf names it. Without
# COMPILER the fixture made nothing, and this skips.
cross_machine() {
    local kalmiro=$1 machine=$2 compiler=$3
    need "$compiler" readelf
    readelf --file-header "$kalmiro" | grep -E "^ *Machine: *$machine\$"
}

# The same build is hardened as on this machine: cross_hardened KALMIRO COMPILER.
cross_hardened() {
    local kalmiro=$1 compiler=$2
    need "$compiler" hardening-check
    has_the_four_hardening_properties "$kalmiro"
}

# The copy of the source that the tarball checks build holds what git tracks, with its edits,
# and the files that it does not track yet, but none that the project's .gitignore or the
# repository's info/exclude ignores, nor one deleted; copies made side by side all succeed;
# and a contributor's personal excludes file, which git reads with no setting at all, leaves
# out nothing.
source_copy() {
    need git
    local tree=$KALMIRO_WORK/tree home=$KALMIRO_WORK/home i copier copiers=()
    mkdir -p "$tree" "$home/.config/git"
    printf 'new file\n' >"$home/.config/git/ignore"
    export HOME=$home
    unset XDG_CONFIG_HOME
    git -C "$tree" init --quiet
    printf 'build/\n' >"$tree/.gitignore"
    printf 'local\n' >>"$tree/.git/info/exclude"
    printf 'tracked\n' >"$tree/edited"
    printf 'tracked\n' >"$tree/deleted"
    printf '#!/bin/sh\n' >"$tree/program"
    chmod +x "$tree/program"
    git -C "$tree" add .gitignore edited deleted program
    git -C "$tree" -c user.name=check -c user.email=check@example.org commit --quiet -m tracked
    printf 'edited\n' >"$tree/edited"
    rm "$tree/deleted"
    mkdir -p "$tree/new directory" "$tree/build"
    printf 'new\n' >"$tree/new directory/new file"
    printf 'built\n' >"$tree/build/ignored"
    printf 'mine\n' >"$tree/local"
    for i in 1 2 3 4 5 6 7 8; do
        KALMIRO_SOURCE=$tree copy_of_the_source "$KALMIRO_WORK/copy-$i" &
        copiers+=($!)
    done
    for copier in "${copiers[@]}"; do
        wait "$copier"
    done
    for i in 1 2 3 4 5 6 7 8; do
        diff <(cd "$KALMIRO_WORK/copy-$i" && find . -type f | sort) - <<'FILES'
./.gitignore
./edited
./new directory/new file
./program
FILES
        grep -qx edited "$KALMIRO_WORK/copy-$i/edited"
        test -x "$KALMIRO_WORK/copy-$i/program"
    done
    echo "eight copies made side by side each hold the working tree as a tarball would"
}

"$@"
