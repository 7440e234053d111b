#!/usr/bin/env bash
# The same pictures on both builds: the still moments of the intro's phases
# up to its sign (every picture the Linux program holds for 300 ms) and of
# the about screen's wipe and credits, captured from the Linux program; then
# the Windows build under Wine, in the same private Xvfb, must show a picture
# alike to each, pixel by pixel: at most 2 % of the pixels may differ (a
# channel more than 8 apart), and at most 50 of those inside a block of
# differing pixels. The text's anti-aliasing, which Wine's font rendering
# does its own way, moves a glyph's outline by a pixel or two; a moved,
# missing or recoloured picture differs in blocks (winshot.cpp holds the
# numbers). Wine is watched frame by frame until it has shown them all, as
# it stalls now and then.
# usage: frames_test.sh WINDOWS_BUILD_FOLDER LINUX_PROGRAM WINSHOT
set -uo pipefail
windows=$(cd "$1" && pwd)
linux=$(realpath "$2")
winshot=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/wine.sh"

# The sign's shake ends at an offset drawn from the generator that the intro
# seeds with the calendar time, so the pictures from its red ring on differ
# from run to run: the intro is watched until the ring shows.
mkdir -p "$work/linux" "$work/stills/intro" "$work/stills/about"
(cd "$work/linux" && exec "$linux" 2>"$work/game.log") &
game=$!
find_game_window 10
"$winshot" stills "$window" "$menu_height" "$work/stills/intro" 60 300 C80000 500 >/dev/null ||
  fail "no intro pictures"
xdotool key --window "$window" F9 2>/dev/null
"$winshot" stills "$window" "$menu_height" "$work/stills/about" 15 300 >/dev/null || fail "no about pictures"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
game=""
[[ -n ${KEEP_SHOTS:-} ]] && cp -r "$work/stills" "$KEEP_SHOTS"

start_wine_game "$windows"
"$winshot" follow "$window" "$menu_height" "$work/stills/intro" 120 | sed "s|$work/||g"
intro=${PIPESTATUS[0]}
xdotool key --window "$window" F9 2>/dev/null
"$winshot" follow "$window" "$menu_height" "$work/stills/about" 120 | sed "s|$work/||g"
about=${PIPESTATUS[0]}
(( intro == 0 && about == 0 )) || fail "the builds show different pictures"
echo "both builds show the same intro and about pictures"
