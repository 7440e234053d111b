#!/usr/bin/env bash
# The same pictures on both builds: the still moments of the intro's phases
# up to its sign (every picture held for 300 ms) and of the about screen's
# wipe and credits, captured from the Linux program and from the Windows
# build under Wine in one private Xvfb. Each Linux still must have a Wine
# still alike to it, pixel by pixel: at most 2 % of the pixels may differ (a
# channel more than 8 apart), and at most 50 of those inside a block of
# differing pixels. The text's anti-aliasing, which Wine's font rendering
# does its own way, moves a glyph's outline by a pixel or two; a moved,
# missing or recoloured picture differs in blocks (winshot.cpp holds the
# numbers). Wine may hold more stills than Linux, as it stalls now and then,
# never fewer; its capture runs until it has shown the last Linux still.
# usage: frames_test.sh WINDOWS_BUILD_FOLDER LINUX_PROGRAM WINSHOT
set -uo pipefail
windows=$(cd "$1" && pwd)
linux=$(realpath "$2")
winshot=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/wine.sh"

# The stills of the intro from its first picture until its sign's red ring
# shows, then of the about screen from F9, into FOLDER/intro and
# FOLDER/about: at most the given seconds each, the about screen's until a
# still alike to the given picture, if one is given. The sign's shake ends at
# an offset drawn from the generator that the intro seeds with the calendar
# time, so the pictures from the ring on differ from run to run.
capture() {
  local folder=$1 intro=$2 about=$3 last=${4:-}
  mkdir -p "$folder/intro" "$folder/about"
  "$winshot" stills "$window" "$menu_height" "$folder/intro" "$intro" 300 C80000 500 >/dev/null ||
    fail "no intro pictures"
  xdotool key --window "$window" F9 2>/dev/null
  "$winshot" stills "$window" "$menu_height" "$folder/about" "$about" 300 ${last:+like "$last"} >/dev/null ||
    fail "no about pictures"
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}

mkdir -p "$work/linux"
(cd "$work/linux" && exec "$linux" 2>"$work/game.log") &
game=$!
find_game_window 10
capture "$work/shots-linux" 60 15
last=""
for still in "$work"/shots-linux/about/*.ppm; do
  (( $("$winshot" lit "$still") > 1000 )) && last=$still
done
[[ -n $last ]] || fail "the Linux about screen showed nothing"

start_wine_game "$windows"
capture "$work/shots-wine" 120 120 "$last"

[[ -n ${KEEP_SHOTS:-} ]] && cp -r "$work/shots-linux" "$work/shots-wine" "$KEEP_SHOTS"
status=0
for screen in intro about; do
  "$winshot" match "$work/shots-linux/$screen" "$work/shots-wine/$screen" | sed "s|$work/||g"
  (( PIPESTATUS[0] == 0 )) || status=1
done
(( status == 0 )) || fail "the builds show different pictures"
echo "both builds show the same intro and about pictures"
