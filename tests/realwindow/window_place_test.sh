#!/usr/bin/env bash
# Under a window manager that frames windows (openbox), the game's window
# keeps its place through every size change: Medium, Large, Small from the
# menu, Super Size! and back by F11, Alt+Enter, the desktop's own
# full-screen switch and a right click on Super Size!'s bar. Its centre
# stays within 2 px of where it opened, and the centre saved at the end is
# that one too.
set -uo pipefail
program=$1
probe=$2
source "$(dirname "$0")/xserver.sh"
start_openbox

"$program" 2>"$work/game.log" &
game=$!
[[ -n $(window_titled Woolblast) ]] || fail "no window titled Woolblast"
settled_window 640
read -r x y w h <<<"$geometry"
centre_x=$((x + w / 2))
centre_y=$((y + h / 2))
changes=0

# The window must be `width` wide with its centre where it opened.
expect_in_place() {
  local what=$1 width=$2
  settled_window "$width"
  read -r x y w h <<<"$geometry"
  local dx=$((x + w / 2 - centre_x)) dy=$((y + h / 2 - centre_y))
  ((dx * dx <= 4 && dy * dy <= 4)) || fail "$what: centre moved by $dx,$dy ($geometry)"
  changes=$((changes + 1))
}

expect_full_screen() {
  settled_window 1280
  [[ $geometry == "0 0 1280 1024" ]] || fail "$1: not the whole screen ($geometry)"
}

# An item of the Options popup by arrow keys from its first one: 3 Large,
# 4 Medium, 5 Small (the separator is skipped).
choose_size() {
  local downs=$1 keys=()
  for _ in $(seq "$downs"); do keys+=(Down); done
  xdotool key --delay 60 alt+o "${keys[@]}" Return
}

choose_size 4
expect_in_place Medium 480
choose_size 3
expect_in_place Large 640
choose_size 5
expect_in_place Small 320
xdotool key F11
expect_full_screen F11
xdotool key F11
expect_in_place "F11 back" 320
xdotool key alt+Return
expect_full_screen Alt+Enter
xdotool key alt+Return
expect_in_place "Alt+Enter back" 320
"$probe" fullscreen "$window" on
expect_full_screen "the desktop's full screen"
"$probe" fullscreen "$window" off
expect_in_place "the desktop's full screen undone" 320
# Super Size! is left by a right click anywhere on the screen, its bars too.
xdotool key F11
expect_full_screen "F11 again"
xdotool mousemove 640 4 click 3
expect_in_place "a right click on Super Size!'s bar" 640
choose_size 3
expect_in_place "Large again" 640

"$probe" close "$window" || fail "could not send the close request"
wait_for_game
((code == 0)) || fail "exit code $code after closing"
saved=$XDG_CONFIG_HOME/woolblast/Woolblast.cfg
[[ $(stat -c %s "$saved" 2>/dev/null) == 32 ]] || fail "no 32-byte $saved"
read -r saved_x saved_y < <(od -An -t d4 -j 20 -N 8 "$saved")
dx=$((saved_x - centre_x))
dy=$((saved_y - centre_y))
((dx * dx <= 4 && dy * dy <= 4)) || fail "saved centre $saved_x,$saved_y is not the one shown, $centre_x,$centre_y"
echo "centre $centre_x,$centre_y kept within 2 px through $changes size changes under openbox, and saved"
