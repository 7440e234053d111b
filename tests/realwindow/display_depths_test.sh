#!/usr/bin/env bash
# Displays whose pixels SDL's window surface does not take: on a 30-bit
# (deep colour) display the game shows its pictures, windowed and in Super
# Size!; on an 8-bit one, where nothing can show them, it says so in one
# line and ends with exit code 1 instead of running in a black window.
set -uo pipefail
program=$1
probe=$2
XVFB_DEPTH=30 source "$(dirname "$0")/xserver.sh"

"$program" 2>"$work/game.log" &
game=$!
window=$(game_window)
[[ -n $window ]] || fail "no window on a 30-bit display"
wait_for_picture "$window"
(( bar > 150 && client > 0 )) || fail "no picture on a 30-bit display (menu bar $bar, client $client)"
xdotool windowfocus --sync "$window" key F11
settled_window 1280
shown() {
  import -window root -depth 8 "$work/screen.ppm" 2>/dev/null && read -r _ brightest < <("$probe" examine "$work/screen.ppm" 0)
  (( brightest > 0 ))
}
eventually shown || fail "Super Size! is black on a 30-bit display"
kill -TERM "$game"
wait_for_game
(( code == 0 )) || fail "exit code $code after SIGTERM on a 30-bit display"

# A second server, of 8 bits.
Xvfb -displayfd 4 -screen 0 1280x1024x8 -nolisten tcp -noreset 4>"$work/display8" 2>"$work/xvfb8.log" &
eight=$!
eventually test -s "$work/display8" || fail "the 8-bit Xvfb did not start: $(cat "$work/xvfb8.log")"
DISPLAY=":$(cat "$work/display8")" timeout "$patience" "$program" 2>"$work/game.log"
code=$?
kill "$eight"
(( code == 1 )) || fail "exit code $code on an 8-bit display"
[[ $(wc -l <"$work/game.log") == 1 ]] && grep -q "^woolblast: this display cannot show the game's pictures (" "$work/game.log" ||
  fail "not one line saying the display cannot show pictures: $(cat "$work/game.log")"
echo "pictures on a 30-bit display, windowed and in Super Size!; an 8-bit display refused with exit code 1"
