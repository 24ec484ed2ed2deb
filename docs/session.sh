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

# The whole session fits the screen, with nothing scrolled away.
geometry=120x42
template=xterm
export LC_ALL=C.UTF-8 # the terminal shows and types UTF-8 whatever the caller's locale

work=$(mktemp -d)
terminal=(tmux -L "kalmiro-session-$$" -f /dev/null)
trap '"${terminal[@]}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Quoted as a shell quotes it, since termtosvg splits its command as a shell does: a path
# with a space, or with any other character, stays one argument.
shell_quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
# Given as separate arguments, tmux starts termtosvg itself, with no shell to split them.
"${terminal[@]}" new-session -d -x "${geometry%x*}" -y "${geometry#*x}" \
    termtosvg record "$work/session.cast" -g "$geometry" -c "$(shell_quoted "$kalmiro")"

# The number and text of the screen's last line that holds anything.
last_line() {
    "${terminal[@]}" capture-pane -p | awk 'NF { number = NR; text = $0 } END { print number; print text }'
}

answered_on=0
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
    echo "session.sh: the prompt \"$prompt\" did not come; the screen was:" >&2
    "${terminal[@]}" capture-pane -p >&2
    exit 1
}

town='Ile litrów spala w czasie jazdy po mieście (wpisz liczbę):'
answer 'Podaj markę (np. Opel, Fiat, itp.):' Fiat
answer 'Podaj model:' Panda
answer 'Podaj kolor:' Zielony
answer "$town" 'pięć'
answer "$town" '5,5'
answer 'Podaj spalanie przy prędkości powyżej 140km/h (wpisz liczbę):' 7
answer 'Naciśnij ENTER, aby zakończyć...' ''

for ((tries = 0; tries < 200; tries++)); do
    "${terminal[@]}" has-session 2>/dev/null || break
    sleep 0.1
done
if "${terminal[@]}" has-session 2>/dev/null; then
    echo "session.sh: kalmiro did not end after the last ENTER" >&2
    exit 1
fi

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
