#!/usr/bin/env bash
# The Windows build played under Wine in a private Xvfb, with a Wine prefix
# of its own in the Windows build folder: the intro shows, F2 brings the
# pasture, a rocket fired at a sheep shows its debris, F9 opens the about
# screen, a click leaves it, and Esc ends the program with exit code 0
# after writing Woolblast.cfg into the user's application data folder.
# usage: wine_test.sh WINDOWS_BUILD_FOLDER WINSHOT
set -uo pipefail
windows=$(cd "$1" && pwd)
winshot=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/wine.sh"

start_wine_game "$windows"
load_debris "$windows/host/assets/GAMEPOOL.bmp"
play_a_round

xdotool key --window "$window" F9 2>/dev/null
within 300 about_shows || fail "F9 did not open the about screen"
xdotool mousemove --window "$window" 320 $((240 + menu_height)) click 1
within 600 pasture_shows || fail "a click did not leave the about screen for the pasture"

xdotool key --window "$window" Escape 2>/dev/null
wait_for_game
(( code == 0 )) || fail "exit code $code after Esc"
[[ $(stat -c %s "$settings_folder/Woolblast.cfg" 2>/dev/null) == 32 ]] ||
  fail "no 32-byte Woolblast.cfg written in the application data folder"
echo "under Wine: intro, pasture, rocket debris ($most pixels), about screen, exit code 0, settings written"
