#!/usr/bin/env bash
# The documentation checks, one per CTest test: docs.sh CHECK [ARGUMENT...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# A manual page, as it is installed, at every width from 50 to 130 columns, formatted as man
# shows it, with groff's warnings on. Faults:
# - anything on standard error;
# - a word broken across lines, by hyphenation (groff ends such a line with U+2010) or at the
#   hyphen of a compound such as one-line (a line that ends with a letter or digit and a
#   hyphen), and a line that starts with a dash;
# - a heading of two words or more broken between its words where the text refers to it;
# - a short text that the page quotes broken across lines wherever it appears, so that a
#   reader can search for what they saw, and, at 80 columns and wider, a message of the
#   program (a quoted text that starts with its name and a colon) broken at all;
# - a name of two words, one of them in capitals (such as GNOME Terminal), broken between them;
# - a number with a point, such as a version (Alacritty 0.13, version 1.23.0) or a figure, cut
#   from the word before it, and a bracketed part of a tag split across lines;
# - a line wider than the page, which is as wide as its header line;
# - three spaces or more between two words of running text, the mark of a stretched line
#   (the page is set ragged throughout), and a doubled space before a small letter, the mark of
#   a space doubled inside a sentence or of a period that groff took for a sentence's end;
# - in a page in Polish, which says so by its hyphenation language (.hla pl), a one-letter
#   word (a, i, o, u, w, z) left at the end of a line.
# Then the page's Polish letters in a locale without UTF-8 (polish_letters_without_utf8).
# man_page PAGE
man_page() {
    need man perl
    local page=$1 width shown faults headings texts messages polish=0 name
    local lower='[a-ząćęłńóśźż]'
    local errors=$KALMIRO_WORK/errors
    grep -qx '\.hla pl' "$page" && polish=1
    name=$(sed -n 's/^\.TH \([^ ]*\) .*/\1/p' "$page" | tr '[:upper:]' '[:lower:]')
    mapfile -t texts < <(short_quoted_texts "$page")
    if ((${#texts[@]} == 0)); then
        echo "$page quotes no short text, or man could not show it" >&2
        return 1
    fi
    mapfile -t messages < <(quoted_texts "$page" | grep -F -- "$name: ")
    if ((${#messages[@]} == 0)); then
        echo "$page quotes no message of $name" >&2
        return 1
    fi
    mapfile -t headings < <(sed -n 's/^\.SH "\(.* .*\)"$/\1/p' "$page")
    for width in $(seq 50 130); do
        shown=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$page" 2>"$errors")
        faults=$(
            sed 's/^/standard error: /' "$errors"
            LC_ALL=C.UTF-8 grep -nE '‐$|[[:alnum:]]-$|^ *(-|‐|–|—|−)' <<<"$shown" |
                sed 's/^/broken at a hyphen or starting with a dash: /' || true
            broken_headings "${headings[@]}" <<<"$shown"
            broken_texts "${texts[@]}" <<<"$shown"
            if ((width >= 80)); then broken_texts "${messages[@]}" <<<"$shown"; fi
            split_pairs <<<"$shown"
            loose_lines <<<"$shown"
            grep -nE "[^ ]  +$lower" <<<"$shown" | sed 's/^/a doubled space: /' || true
            if ((polish)); then
                grep -nE '(^|[ („])[aiouwzAIOUWZ]$' <<<"$shown" |
                    sed 's/^/a one-letter word at the end of a line: /' || true
            fi
        )
        if [[ -n $faults ]]; then
            printf '%s at %s columns:\n%s\n' "$page" "$width" "$faults" >&2
            return 1
        fi
    done
    echo "$page renders whole, with nothing on standard error, at every width from 50 to 130"
    polish_letters_without_utf8 "$page"
}

# In a locale without UTF-8, man shows the Polish letters as both pages say groff 1.22 and 1.23
# show them: groff 1.22 shows o with an acute accent and l with a stroke as plain o and l, and
# leaves the other Polish letters out; groff 1.23 shows each as the letter without its mark.
# Each word of the page that has a Polish letter is shown so. Of later versions the pages say
# only that they show them otherwise, and this says which version it did not check.
# polish_letters_without_utf8 PAGE
polish_letters_without_utf8() {
    local whole plain groff
    groff=$(groff --version | sed -n '1s/.* version \([0-9]*\.[0-9]*\).*/\1/p')
    if [[ $groff != 1.22 && $groff != 1.23 ]]; then
        echo "groff $groff: the pages say only that it shows the Polish letters otherwise without UTF-8"
        return 0
    fi
    whole=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$1")
    plain=$(LANG=C LC_ALL=C MANWIDTH=1000 man -l "$1" 2>/dev/null | col -b)
    perl -CSD -Mutf8 -e '
        my ($groff, $whole, $plain) = @ARGV;
        utf8::decode($whole);
        my (%seen, $words, $failed);
        for my $word ($whole =~ /(\w*[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]\w*)/g) {
            next if $seen{$word}++;
            (my $shown = $word) =~ tr/óÓłŁ/oOlL/;
            if ($groff eq "1.22") {
                $shown =~ s/[ąćęńśźżĄĆĘŃŚŹŻ]//g;
            } else {
                $shown =~ tr/ąćęńśźżĄĆĘŃŚŹŻ/acenszzACENSZZ/;
            }
            $words++;
            next if $plain =~ /(?<!\w)\Q$shown\E(?!\w)/;
            print STDERR "groff $groff, in the C locale: \"$word\" is not shown as \"$shown\"\n";
            $failed = 1;
        }
        die "no word with a Polish letter\n" unless $words;
        exit $failed;' "$groff" "$whole" "$plain"
    echo "$1 shows each of its Polish letters without UTF-8 as the pages say groff $groff does"
}

# The lines of a rendered page, on standard input, that are wider than its header line or
# stretch a gap between two words to three spaces or more. The header and footer lines spread
# their parts on purpose, and so does a tagged paragraph whose tag is a short word, such as an
# exit status, set before its text: the gap after that first word is left alone.
loose_lines() {
    perl -CSD -ne '
        chomp;
        $width = length if $. == 1;
        $line[$.] = $_;
        END {
            for $n (2 .. $#line - 1) {
                $_ = $line[$n];
                print "wider than the page ($width): $n: $_\n" if length > $width;
                s/^ +\S{1,6} {3,}(?=\S)//;
                print "stretched to three spaces or more: $n: $_\n" if /\S {3,}\S/;
            }
        }'
}

# The lines of a rendered page, on standard input, that split what belongs together, wherever
# it stands: a line that ends with a word followed by one that starts with a number with a
# point (digits with at least one point between them, such as 0.13, 1.23.0 or 5.5), a line of
# running text that ends with one word of a two-word name, one word in capitals and one
# capitalised (GNOME Terminal, Terminal MATE), followed by one that starts with the other, and
# a square bracket opened on one line and closed on the next.
split_pairs() {
    perl -CSD -ne '
        chomp;
        if (defined $last) {
            print "a number cut from the word before it: $.: $last / $_\n"
                if $last =~ /\p{L}$/ && /^\s*\d+(\.\d+)+(?=[\s,;:)]|$)/;
            print "a name broken between its words: $.: $last / $_\n"
                if $last =~ /^\s.*(?<!\S)\p{Lu}\p{Ll}{3,}$/ && /^\s*\p{Lu}{2,}(?!\p{Ll})/
                || $last =~ /^\s.*(?<!\S)\p{Lu}{2,}$/ && /^\s*\p{Lu}\p{Ll}{3,}/;
            print "a bracket split across lines: $.: $last / $_\n"
                if $last =~ /\[[^\]]*$/ && /^[^\[]*\]/;
        }
        $last = $_;'
}

# The short texts that a page quotes, one a line: each of at most 40 characters between the
# page's quotation marks, as a page set on lines too long to break shows it. They are the
# program's labels, short prompts and messages, the system's messages, the English glosses and
# other programs' settings; the longer quoted texts, such as the verdicts, may be broken.
# short_quoted_texts PAGE
short_quoted_texts() {
    quoted_texts "$1" | LC_ALL=C.UTF-8 grep -xE '.{1,40}'
}

# Every text that a page quotes, one a line, as a page set on lines too long to break shows
# it: quoted_texts PAGE
quoted_texts() {
    LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$1" |
        LC_ALL=C.UTF-8 grep -oE '[“„][^“„”]+”' | LC_ALL=C.UTF-8 sed 's/^[“„]//; s/”$//' | sort -u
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
# appears more often in the page read as one line than on the page's lines. A text that the
# page does not hold at all is a fault too, as a name left in a list after the page dropped it.
# broken_texts TEXT...
broken_texts() {
    local text lines joined whole in_lines
    lines=$(tr -s ' ')
    joined=$(tr '\n' ' ' <<<"$lines" | tr -s ' ')
    for text; do
        whole=$({ grep -oF -- "$text" <<<"$joined" || true; } | wc -l)
        in_lines=$({ grep -oF -- "$text" <<<"$lines" || true; } | wc -l)
        if ((whole == 0)); then
            echo "\"$text\" is not in the page"
        elif ((whole > in_lines)); then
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
