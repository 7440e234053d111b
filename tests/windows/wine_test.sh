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

# The scene's own colours: the sky fill, the sheep's pure white wool, and
# every colour of the two debris frames in the game pool.
sky=009CF7
wool=FFFFFF
mapfile -t debris < <(convert "$windows/host/assets/GAMEPOOL.bmp" -crop 10x24+617+731 +repage -depth 8 txt:- |
  awk 'NR > 1 && $3 != "#0000FF" { print substr($3, 2) }' | sort -u)
(( ${#debris[@]} > 10 )) || fail "no debris colours in the game pool"

shows() {
  "$winshot" count "$window" "$menu_height" "$@"
}
# Waits up to the given tenths of a second for the condition.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
intro_shows() { (( $("$winshot" lit "$window" "$menu_height") > 2000 )) && (( $(shows $sky) == 0 )); }
pasture_shows() { (( $(shows $sky) > 50000 )); }
about_shows() { (( $(shows $sky) == 0 )); }

within 300 intro_shows || fail "the intro never showed"
xdotool key --window "$window" F2 2>/dev/null
within 600 pasture_shows || fail "F2 did not bring the pasture"

# The rocket at a sheep's wool; a sheep behind the scenery may throw its
# debris out of sight, so up to five shots, each after the cooldown.
xdotool key --window "$window" 4 2>/dev/null
most=0
for _ in $(seq 5); do
  within 600 "$winshot" find "$window" "$menu_height" $wool >/dev/null || fail "no sheep came onto the pasture"
  read -r x y < <("$winshot" find "$window" "$menu_height" $wool)
  before=$(shows "${debris[@]}")
  xdotool mousemove --window "$window" "$x" $((y + menu_height)) click 1
  for _ in $(seq 20); do
    now=$(shows "${debris[@]}")
    (( now - before > most )) && most=$((now - before))
    sleep 0.05
  done
  (( most > 30 )) && break
  sleep 1.2
done
(( most > 30 )) || fail "no debris showed after five rockets at sheep"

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
