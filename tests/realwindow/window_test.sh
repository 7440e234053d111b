#!/usr/bin/env bash
# The shipped program in a real X server: its window is found by its title,
# has a 640x480 client area under the 20-pixel menu bar and icon 101 in
# every size it comes in, shows the menu bar and the intro's pictures, and
# closing it through the close button (the window manager's
# WM_DELETE_WINDOW) ends the program with exit code 0.
set -uo pipefail
program=$1
probe=$2
source "$(dirname "$0")/xserver.sh"

"$program" 2>"$work/game.log" &
game=$!
window=$(game_window)
[[ -n $window ]] || fail "no window titled Woolblast"

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[[ $geometry == 640x500 ]] || fail "the window is $geometry, not 640x480 under a 20-pixel menu bar"

icon=$("$probe" icon "$window") || fail "the window has no icon"
[[ $icon == "48x48 32x32 16x16" ]] || fail "the window's icon comes as $icon, not every size of icon 101 (48, 32, 16)"

wait_for_picture "$window"
(( bar > 150 )) || fail "no light menu bar (mean brightness $bar)"
(( client > 0 )) || fail "the client area stayed black"

"$probe" close "$window" || fail "could not send the close request"
wait_for_game
(( code == 0 )) || fail "exit code $code after closing"
echo "window $geometry, icon $icon, menu bar brightness $bar, closed with exit code 0"
