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

native_stills "$linux"
[[ -n ${KEEP_SHOTS:-} ]] && cp -r "$work/stills" "$KEEP_SHOTS"

start_wine_game "$windows"
"$winshot" follow "$window" "$menu_height" "$work/stills/intro" 120 | sed "s|$work/||g"
intro=${PIPESTATUS[0]}
xdotool key --window "$window" F9 2>/dev/null
"$winshot" follow "$window" "$menu_height" "$work/stills/about" 120 | sed "s|$work/||g"
about=${PIPESTATUS[0]}
(( intro == 0 && about == 0 )) || fail "the builds show different pictures"
echo "both builds show the same intro and about pictures"
