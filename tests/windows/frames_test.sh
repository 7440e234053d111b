#!/usr/bin/env bash
# The same pictures on both builds: the still moments of the intro's phases
# (every picture held for 300 ms) and of the about screen's wipe and
# credits, captured from the Linux program and from the Windows build under
# Wine in one private Xvfb. Each Linux still must have a Wine still that
# matches it pixel by pixel within the tolerance: a pixel differs when a
# channel is more than 8 apart; a picture may have up to 6144 such pixels
# (2 %) on the edges of shapes, but no more than 50 whose eight neighbours
# differ too. The text's anti-aliasing, which Wine's font rendering does its
# own way, changes a glyph's outline by a pixel or two; a moved, missing or
# recoloured picture differs in blocks. Wine may hold more stills than Linux
# (it stalls now and then), never fewer.
# usage: frames_test.sh WINDOWS_BUILD_FOLDER LINUX_PROGRAM WINSHOT
set -uo pipefail
windows=$(cd "$1" && pwd)
linux=$(realpath "$2")
winshot=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/wine.sh"

# The stills of the intro from its first picture until the pasture's sky,
# then of the about screen from F9, into FOLDER/intro and FOLDER/about, for
# at most the given seconds each.
capture() {
  local folder=$1 intro=$2 about=$3
  mkdir -p "$folder/intro" "$folder/about"
  "$winshot" stills "$window" "$menu_height" "$folder/intro" "$intro" 300 009CF7 50000 >/dev/null || fail "no intro pictures"
  xdotool key --window "$window" F9 2>/dev/null
  "$winshot" stills "$window" "$menu_height" "$folder/about" "$about" 300 >/dev/null || fail "no about pictures"
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}

mkdir -p "$work/linux"
(cd "$work/linux" && exec "$linux" 2>"$work/game.log") &
game=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Woolblast$' | head -n 1)
[[ -n $window ]] || fail "the Linux program shows no window"
menu_height=$(($(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: [0-9]*x//p') - 480))
capture "$work/shots-linux" 60 15

start_wine_game "$windows"
# Longer on Wine, which stalls now and then.
capture "$work/shots-wine" 90 30

[[ -n ${KEEP_SHOTS:-} ]] && cp -r "$work/shots-linux" "$work/shots-wine" "$KEEP_SHOTS"
status=0
for screen in intro about; do
  "$winshot" match "$work/shots-linux/$screen" "$work/shots-wine/$screen" 6144 50 | sed "s|$work/||g"
  (( PIPESTATUS[0] == 0 )) || status=1
done
(( status == 0 )) || fail "the builds show different pictures"
echo "both builds show the same intro and about pictures"
