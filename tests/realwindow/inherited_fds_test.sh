#!/usr/bin/env bash
# The help viewer inherits none of the game's descriptors: a stand-in for
# xdg-open lists the descriptors it was started with, and only those the
# game itself was started with may be among them.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

# "N target" for every open descriptor of a fresh ls, less its own folder.
list_fds() {
  awk 'NR > 1 && $NF !~ /^\/proc\/[0-9]+\/fd$/ { print $(NF - 2), $NF }'
}
mkdir bin
printf '#!/bin/sh\nexec ls -l /proc/self/fd >"$FD_LIST"\n' >bin/xdg-open
chmod +x bin/xdg-open
export FD_LIST=$work/viewer-fds
ls -l /proc/self/fd | list_fds >"$work/started-with"

PATH=$work/bin:$PATH "$program" 2>"$work/game.log" &
game=$!
window=$(game_window)
[[ -n $window ]] || fail "no window titled Woolblast"
xdotool windowfocus --sync "$window" key F1 || fail "could not press F1"
eventually test -s "$FD_LIST" || fail "F1 started no help viewer"

leaked=$(list_fds <"$FD_LIST" | awk 'NR == FNR { had[$1] = 1; next } !($1 in had)' "$work/started-with" -)
[[ -z $leaked ]] || fail "the help viewer inherited descriptors of the game: $(echo "$leaked" | tr '\n' ';')"

kill -TERM "$game"
wait_for_game
(( code == 0 )) || fail "exit code $code after SIGTERM"
echo "the help viewer inherited none of the game's descriptors"
