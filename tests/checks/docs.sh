#!/usr/bin/env bash
# The documentation checks, one per CTest test: docs.sh CHECK [ARGUMENT...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# A manual page at every width from 50 to 130 columns, formatted as man shows it, with groff's
# warnings on: nothing on standard error, no word broken by hyphenation (groff ends such a line
# with U+2010), no line that starts with a dash, no heading of two words or more broken between
# its words where the text refers to it, and in the Polish page no one-letter word (a, i, o, u,
# w, z) left at the end of a line. Then set without justification, whose spaces would hide it:
# no doubled space before a small letter, the mark of a space doubled inside a sentence or of
# a period that groff took for a sentence's end. Each short text that the page quotes stands
# whole on one line wherever it appears, so that a reader can search for what they saw, and no
# line that quotes is stretched to three spaces or more between two words. groff 1.22 keeps an
# .ad l given after .TH; groff 1.23 and later take the mode from AD. At the narrowest width, no
# line of the examples, which are not filled, is wider than 60 columns. man_page PAGE
man_page() {
    need man
    local page=$1 width shown unjustified faults examples=EXAMPLES headings texts
    local lower='[a-ząćęłńóśźż]'
    local errors=$KALMIRO_WORK/errors ragged_errors=$KALMIRO_WORK/ragged-errors
    [[ $page == */pl/* ]] && examples=PRZYKŁADY
    mapfile -t texts < <(short_quoted_texts "$page")
    if ((${#texts[@]} == 0)); then
        echo "$page quotes no short text, or man could not show it" >&2
        return 1
    fi
    mapfile -t headings < <(sed -n 's/^\.SH "\(.* .*\)"$/\1/p' "$page")
    sed -e '/^\.TH/a .ad l' -e 's/^\.ad$/.ad l/' "$page" >"$KALMIRO_WORK/unjustified.1"
    for width in $(seq 50 130); do
        shown=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$page" 2>"$errors")
        unjustified=$(LC_ALL=C.UTF-8 MANWIDTH=$width MANROFFOPT=-dAD=l \
            man --warnings -E UTF-8 -l "$KALMIRO_WORK/unjustified.1" 2>"$ragged_errors")
        faults=$(
            sed 's/^/standard error: /' "$errors"
            sed 's/^/standard error, set ragged: /' "$ragged_errors"
            grep -nE '‐$|^ *(-|‐|–|—|−)' <<<"$shown" || true
            broken_headings "${headings[@]}" <<<"$shown"
            broken_texts "${texts[@]}" <<<"$shown"
            LC_ALL=C.UTF-8 grep -nE '[“”„].*[^ ]   +[^ ]|[^ ]   +[^ ].*[“”„]' <<<"$shown" |
                sed 's/^/stretched to three spaces or more: /' || true
            if [[ $page == */pl/* ]]; then
                grep -nE '(^|[ („])[aiouwzAIOUWZ]$' <<<"$shown" || true
            fi
            grep -nE "[^ ]  +$lower" <<<"$unjustified" | sed 's/^/set ragged: /' || true
            if ((width == 50)); then
                sed -n "/^$examples\$/,/^[^ ]/{/^ /p}" <<<"$shown" |
                    LC_ALL=C.UTF-8 awk 'length > 60 { print "an example wider than 60 columns: " $0 }'
            fi
        )
        if [[ -n $faults ]]; then
            printf '%s at %s columns:\n%s\n' "$page" "$width" "$faults" >&2
            return 1
        fi
    done
    echo "$page renders whole, with nothing on standard error, at every width from 50 to 130"
}

# The lines of a rendered page, on standard input, where one of the headings given is broken
# The short texts that a page quotes, one a line: each of at most 40 characters between the
# page's quotation marks, as a page set on lines too long to break shows it. They are the
# program's labels, short prompts and messages, the system's messages, the English glosses and
# other programs' settings; the longer quoted texts, such as the verdicts, may be broken.
# short_quoted_texts PAGE
short_quoted_texts() {
    LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$1" |
        LC_ALL=C.UTF-8 grep -oE '[“„][^“„”]{1,40}”' | LC_ALL=C.UTF-8 sed 's/^[“„]//; s/”$//' | sort -u
}

# The lines of a rendered page, on standard input, where one of the headings given is broken
# between two of its words: one line ends with a word of it and the next starts with the next
# word. broken_headings HEADING...
broken_headings() {
    local IFS='|'
    awk -v headings="$*" '
        BEGIN { count = split(headings, heading, "|") }
        { line[NR] = $0 }
        END {
            for (h = 1; h <= count; h++) {
                words = split(heading[h], word, " ")
                for (w = 1; w < words; w++)
                    for (l = 1; l < NR; l++)
                        if (line[l] ~ ("(^|[^A-Za-z])" word[w] "$") && line[l + 1] ~ ("^ *" word[w + 1]))
                            printf "\"%s\" broken between lines %d and %d: %s / %s\n",
                                heading[h], l, l + 1, line[l], line[l + 1]
            }
        }'
}

# The texts given that a rendered page, on standard input, breaks across lines: each one that
# appears more often in the page read as one line than on the page's lines. broken_texts TEXT...
broken_texts() {
    local text lines joined
    lines=$(tr -s ' ')
    joined=$(tr '\n' ' ' <<<"$lines" | tr -s ' ')
    for text; do
        if (($(grep -oF -- "$text" <<<"$joined" | wc -l) > $(grep -oF -- "$text" <<<"$lines" | wc -l))); then
            echo "\"$text\" is broken across lines"
        fi
    done
}

# The picture in the README, drawn again from a kalmiro, is docs/session.svg byte for byte;
# drawn from a directory whose path has a space, by a kalmiro in such a directory.
# picture KALMIRO
picture() {
    need tmux termtosvg
    local spaced="$KALMIRO_WORK/Moje projekty"
    mkdir -p "$spaced/docs"
    cp docs/session.sh "$spaced/docs/"
    cp "$1" "$spaced/mój kalmiro"
    "$spaced/docs/session.sh" "$spaced/mój kalmiro" "$spaced/session.svg"
    same_text docs/session.svg "$spaced/session.svg"
    echo "docs/session.svg shows what kalmiro writes, drawn in \"$spaced\""
}

"$@"
