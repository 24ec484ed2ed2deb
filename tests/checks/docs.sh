#!/usr/bin/env bash
# The documentation checks, one per CTest test: docs.sh CHECK [ARGUMENT...].
# shellcheck source=tests/checks/lib.sh
source "$(dirname "$0")/lib.sh"

# A manual page, as it is installed, at a narrow, a usual and a wide terminal, formatted as
# man shows it, with groff's warnings on. Faults:
# - anything on standard error;
# - a line wider than the page, which is as wide as its header line;
# - a short text that the page quotes from the program (in bold, between quotation marks, at
#   most 40 characters) broken across lines, so that a reader who searches the page for what
#   the program wrote finds it;
# - a section out of the order that man-pages(7) gives.
# man_page PAGE
man_page() {
    need man perl
    local page=$1 width shown faults texts
    local errors=$KALMIRO_WORK/errors
    mapfile -t texts < <(short_program_texts "$page")
    if ((${#texts[@]} == 0)); then
        echo "$page quotes no short text of the program" >&2
        return 1
    fi
    faults=$(
        printf '%s\n' "${texts[@]}" | sed -n 's/^untied: \(.*\)/"\1" has a plain space, where a line may break: tie it with \\~/p'
        sections_in_order "$page"
    )
    if [[ -n $faults ]]; then
        printf '%s: %s\n' "$page" "$faults" >&2
        return 1
    fi
    for width in 50 80 130; do
        shown=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$page" 2>"$errors")
        faults=$(
            sed 's/^/standard error: /' "$errors"
            wider_than_the_page <<<"$shown"
            broken_texts "${texts[@]}" <<<"$shown"
        )
        if [[ -n $faults ]]; then
            printf '%s at %s columns:\n%s\n' "$page" "$width" "$faults" >&2
            return 1
        fi
    done
    echo "$page renders at 50, 80 and 130 columns with nothing on standard error, no line too" \
        "wide, its ${#texts[@]} short quoted texts whole and its sections in order"
}

# The short texts of the program that a page quotes, one a line: each bold text of at most 40
# characters between the page's quotation marks, as the page's source gives it to a font
# macro (.RB “ "Two\~words:" ”) or in a bold font (“\fBOne\fR”), escapes read. A text
# whose source has a plain space, where a line may break, is given with "untied: " before it.
# short_program_texts PAGE
short_program_texts() {
    perl -CSD -Mutf8 -ne '
        my @texts = /(?:\\\(lq|„) "([^"]+)"/g;
        push @texts, /(?:\\\(lq|„)\\fB(.+?)\\f[RP](?:\\\(rq|”)/g;
        for (@texts) {
            my $untied = / / ? "untied: " : "";
            s/\\[~ ]/ /g;
            s/\\-/-/g;
            s/\\&//g;
            print "$untied$_\n" if length($_) <= 40;
        }' "$1" | sort -u
}

# The lines of a rendered page, on standard input, wider than its header line.
wider_than_the_page() {
    perl -CSD -ne '
        chomp;
        $width = length if $. == 1;
        print "wider than the page ($width): $.: $_\n" if length > $width;'
}

# The sections of a page out of man-pages(7)'s order: NAME, SYNOPSIS and DESCRIPTION first,
# and those of its other sections that the page has in its order. A section that man-pages(7)
# does not name, such as INPUT, may stand anywhere after DESCRIPTION. The Polish page's
# headings stand beside the English ones.
# sections_in_order PAGE
sections_in_order() {
    local order=(
        'NAME|NAZWA' 'SYNOPSIS|SKŁADNIA' 'CONFIGURATION' 'DESCRIPTION|OPIS' 'OPTIONS'
        'EXIT STATUS|KOD ZAKOŃCZENIA' 'RETURN VALUE' 'ERRORS' 'ENVIRONMENT' 'FILES' 'ATTRIBUTES'
        'VERSIONS' 'STANDARDS' 'HISTORY' 'NOTES|UWAGI' 'CAVEATS|ZASTRZEŻENIA' 'BUGS|BŁĘDY'
        'EXAMPLES|PRZYKŁADY' 'AUTHORS' 'REPORTING BUGS' 'COPYRIGHT' 'SEE ALSO|ZOBACZ TAKŻE')
    local IFS=$'\n'
    sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$1" | awk -v order="${order[*]}" '
        BEGIN {
            count = split(order, names, "\n")
            for (i = 1; i <= count; i++) {
                both = split(names[i], name, "|")
                for (n = 1; n <= both; n++) rank[name[n]] = i
            }
            first[1] = 1; first[2] = 2; first[3] = 4
        }
        NR <= 3 && rank[$0] != first[NR] {
            printf "section %d is %s; man-pages(7) begins with NAME, SYNOPSIS, DESCRIPTION\n", NR, $0
        }
        $0 in rank {
            if (rank[$0] < last) printf "%s comes after %s\n", $0, last_name
            last = rank[$0]
            last_name = $0
        }'
}

# The texts given that a rendered page, on standard input, breaks across lines: each one that
# appears more often in the page read as one line than on the page's lines. A text that the
# page does not hold at all is a fault too.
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
# drawn from a directory whose path has a space, by a kalmiro in such a directory, and shows
# the whole session.
# picture KALMIRO
picture() {
    need tmux termtosvg perl
    local spaced="$KALMIRO_WORK/Moje projekty"
    mkdir -p "$spaced/docs"
    cp docs/session.sh "$spaced/docs/"
    cp "$1" "$spaced/mój kalmiro"
    "$spaced/docs/session.sh" "$spaced/mój kalmiro" "$spaced/session.svg"
    shows_the_whole_run "$spaced/session.svg"
    same_text docs/session.svg "$spaced/session.svg"
    echo "docs/session.svg shows the whole of what kalmiro writes, drawn in \"$spaced\""
}

# A picture of a session shows all of it, nothing scrolled away: the first line of text that
# kalmiro writes, its banner, on the screen's first two rows, and the last, its closing
# prompt, as the screen's last line of text. Both are taken from the whole scripted run.
# shows_the_whole_run PICTURE
shows_the_whole_run() {
    local run first last
    run=$(sed 's/\x1b\[[0-9;]*m//g' tests/runs/whole.out | grep -v '^$')
    first=$(head -n 1 <<<"$run")
    last=$(tail -n 1 <<<"$run")
    FIRST=$first LAST=$last perl -CSD -Mutf8 -0777 -ne '
        my ($first, $last) = map { my $text = $_; utf8::decode($text); $text } @ENV{qw(FIRST LAST)};
        my ($height) = /<svg id="screen" [^>]*height="(\d+)"/;
        my ($rows) = /rows="(\d+)"/;
        die "no screen height and rows in the picture\n" unless $height && $rows;
        my %text;
        while (/<g id="(g\d+)">(.*?)<\/g>/g) {
            my ($id, $group) = ($1, $2);
            $text{$id} = join "", $group =~ /<text[^>]*>([^<]*)<\/text>/g;
            $text{$id} =~ s/&#(\d+);/chr $1/ge;
            $text{$id} =~ s/&amp;/&/g; $text{$id} =~ s/&lt;/</g; $text{$id} =~ s/&gt;/>/g;
        }
        my @shown;
        while (/<use xlink:href="#(g\d+)" y="(\d+)"\/>/g) {
            my $line = $text{$1};
            next unless defined $line && $line =~ /\S/;
            push @shown, [$2 / ($height / $rows), $line =~ s/\s+$//r];
        }
        @shown = sort { $a->[0] <=> $b->[0] } @shown;
        my @faults;
        push @faults, "its first line of text is not the banner \"$first\" on one of the"
            . " first two rows, but \"$shown[0][1]\" on row " . ($shown[0][0] + 1)
            unless @shown && $shown[0][1] eq $first && $shown[0][0] < 2;
        push @faults, "its last line of text is not the closing prompt \"$last\", but"
            . " \"$shown[-1][1]\""
            unless @shown && $shown[-1][1] eq $last;
        exit 0 unless @faults;
        print STDERR "$ARGV does not show the whole session: ", join("; ", @faults), "\n";
        exit 1;' "$1"
}

"$@"
