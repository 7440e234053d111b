#!/usr/bin/env bash
# One help viewer for one F1: a stand-in for xdg-open notes each start and
# takes a second to start. F1 held for two seconds (the X server repeats it)
# starts one; F1 pressed again while that one is starting starts none; F1
# once it has started starts the next.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

mkdir bin
printf '#!/bin/sh\necho "$1" >>"$VIEWER_STARTS"\nsleep 1\n' >bin/xdg-open
chmod +x bin/xdg-open
export VIEWER_STARTS=$work/starts
starts() { [[ -e $VIEWER_STARTS ]] && wc -l <"$VIEWER_STARTS" || echo 0; }

PATH=$work/bin:$PATH "$program" 2>"$work/game.log" &
game=$!
window=$(game_window)
[[ -n $window ]] || fail "no window titled Woolblast"
xdotool windowfocus --sync "$window" keydown F1 || fail "could not hold F1"
sleep 2
xdotool keyup F1
started() { (( $(starts) >= 1 )); }
eventually started || fail "F1 started no help viewer"
sleep 0.3
(( $(starts) == 1 )) || fail "F1 held for 2 s started $(starts) help viewers"
grep -q '^file:///.*/Woolblast\.html$' "$VIEWER_STARTS" || fail "the viewer was not given the help page: $(cat "$VIEWER_STARTS")"

# The first viewer has ended by now: a second F1 starts the next, and one
# pressed while that is starting starts none.
sleep 1
xdotool key --window "$window" F1
eventually test "$(starts)" -ge 2 || fail "F1 once the viewer had started started none"
xdotool key --window "$window" F1
sleep 1.5
(( $(starts) == 2 )) || fail "F1 while a viewer was starting started another ($(starts) in all)"

kill -TERM "$game"
wait_for_game
(( code == 0 )) || fail "exit code $code after SIGTERM"
echo "F1 held for 2 s started one help viewer; F1 while one was starting none"
