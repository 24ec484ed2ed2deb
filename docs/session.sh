#!/usr/bin/env bash
# Draws docs/session.svg, the picture at the top of the README: one real session of kalmiro
# at a terminal. tmux is the terminal and types the answers, each once its prompt is on the
# screen; termtosvg records what kalmiro writes and draws the last screen of the session.
#
#   docs/session.sh [path/to/kalmiro [picture.svg]]   (default: the release preset's build)
#
# Needs tmux and termtosvg (Debian packages of those names).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
kalmiro=${1:-}
picture=${2:-$root/docs/session.svg}
if [[ -z $kalmiro ]]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
    kalmiro=$root/build/release/kalmiro
fi
kalmiro=$(realpath "$kalmiro")

# The screen is 120 columns wide, as the longest line needs, and as tall as the session: a
# first run, on a screen taller than any session here, counts its rows, and the recorded run
# has that many, so that nothing scrolls away. A session that does not fit even the tall
# screen stops here.
columns=120
tallest=200
template=xterm
export LC_ALL=C.UTF-8 # the terminal shows and types UTF-8 whatever the caller's locale

work=$(mktemp -d)
terminal=(tmux -L "kalmiro-session-$$" -f /dev/null)
trap '"${terminal[@]}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The number and text of the screen's last line that holds anything.
last_line() {
    "${terminal[@]}" capture-pane -p | awk 'NF { number = NR; text = $0 } END { print number; print text }'
}

# Types an answer and ENTER once the screen ends with the prompt, on a line below the last
# answer's, so that every answer is typed where a person would type it.
answer() {
    local prompt=$1 text=$2 number line
    for ((tries = 0; tries < 200; tries++)); do
        { read -r number && IFS= read -r line; } < <(last_line)
        if ((number > answered_on)) && [[ $line == "$prompt" ]]; then
            [[ -n $text ]] && "${terminal[@]}" send-keys -l "$text"
            "${terminal[@]}" send-keys Enter
            answered_on=$number
            return
        fi
        sleep 0.1
    done
    if (($("${terminal[@]}" display-message -p '#{history_size}') > 0)); then
        echo "session.sh: the session does not fit a screen of $tallest rows" >&2
        exit 1
    fi
    echo "session.sh: the prompt \"$prompt\" did not come; the screen was:" >&2
    "${terminal[@]}" capture-pane -p >&2
    exit 1
}

# The session: each answer typed at its prompt, the last ENTER at the closing prompt.
session() {
    local town='Ile litrów spala w czasie jazdy po mieście (wpisz liczbę):'
    answered_on=0
    answer 'Podaj markę (np. Opel, Fiat, itp.):' Fiat
    answer 'Podaj model:' Panda
    answer 'Podaj kolor:' Zielony
    answer "$town" 'pięć'
    answer "$town" '5,5'
    answer 'Podaj spalanie przy prędkości powyżej 140km/h (wpisz liczbę):' 7
    answer 'Naciśnij ENTER, aby zakończyć...' ''
}

# Waits until the command that the session's terminal runs is COMMAND, or has ended when no
# command is given.
wait_for() {
    for ((tries = 0; tries < 200; tries++)); do
        if [[ -n ${1:-} ]]; then
            [[ $("${terminal[@]}" display-message -p '#{pane_current_command}') == "$1" ]] && return
        else
            "${terminal[@]}" has-session 2>/dev/null || return 0
        fi
        sleep 0.1
    done
    echo "session.sh: kalmiro did not end after the last ENTER" >&2
    exit 1
}

# The first run: kalmiro alone, then a pause in which the screen is read; the cursor's row
# after the last ENTER is the session's last.
# shellcheck disable=SC2016 # $0 is for the shell that tmux starts
"${terminal[@]}" new-session -d -x "$columns" -y "$tallest" \
    sh -c '"$0"; exec sleep 600' "$kalmiro"
session
wait_for sleep
{ read -r scrolled && read -r cursor; } < <("${terminal[@]}" display-message -p $'#{history_size}\n#{cursor_y}')
"${terminal[@]}" kill-server
if ((scrolled > 0)); then
    echo "session.sh: the session does not fit a screen of $tallest rows" >&2
    exit 1
fi
geometry=${columns}x$((cursor + 1))

# Quoted as a shell quotes it, since termtosvg splits its command as a shell does: a path
# with a space, or with any other character, stays one argument.
shell_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
# Given as separate arguments, tmux starts termtosvg itself, with no shell to split them.
"${terminal[@]}" new-session -d -x "${geometry%x*}" -y "${geometry#*x}" \
    termtosvg record "$work/session.cast" -g "$geometry" -c "$(shell_quoted "$kalmiro")"
session
wait_for

termtosvg render "$work/session.cast" "$work/frames" --still-frames --template "$template" \
    >"$work/render.log" 2>&1 || { cat "$work/render.log" >&2; exit 1; }
frames=("$work"/frames/*.svg)
# Drawn alike by browsers and by librsvg (rsvg-convert, GNOME's image viewers), which takes
# neither the text's dominant-baseline nor its textLength: each row's baseline is set as a
# position, 13 of its 17 pixels down, and the font's size is the one at which DejaVu Sans
# Mono, whose advance is 0.602 of its size, fills the 8-pixel cells without textLength.
sed -e '/dominant-baseline: text-before-edge;/d' -e 's/font-size: 14px;/font-size: 13.29px;/' \
    -e 's/<text x="/<text y="13" x="/g' "${frames[-1]}" >"$picture"
echo "session.sh: drew $picture"
