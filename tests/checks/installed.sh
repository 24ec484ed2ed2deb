#!/usr/bin/env bash
# The checks of kalmiro installed from its .deb, run where it is installed: installed.sh CHECK.
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# kalmiro runs from the PATH, its folder of documents can be read, and man finds the English
# page in a locale of no language of its own or where English is asked for (as the Polish page
# tells), and the Polish one where Polish is asked for.
where_it_is() {
    need man
    test "$(command -v kalmiro)" = /usr/bin/kalmiro
    writes_the_whole_run kalmiro
    test "$(stat -c %a /usr/share/doc/kalmiro)" = 755
    test "$(LC_ALL=C.UTF-8 man -w kalmiro)" = /usr/share/man/man1/kalmiro.1.gz
    test "$(man -L en -w kalmiro)" = /usr/share/man/man1/kalmiro.1.gz
    test "$(man -L pl -w kalmiro)" = /usr/share/man/pl/man1/kalmiro.1.gz
    echo "man finds the English page and the Polish one"
}

"$@"
