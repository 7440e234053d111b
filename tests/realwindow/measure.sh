#!/usr/bin/env bash
# Figures of the running program under Xvfb, not a test: time from start to
# the window's first picture, processor use over 20 seconds of the intro and
# the game screen (from /proc/<pid>/stat), and resident memory.
# Usage: measure.sh build/woolblast build/xprobe [seconds]
set -uo pipefail
program=$(realpath "$1")
probe=$(realpath "$2")
seconds=${3:-20}
source "$(dirname "$0")/xserver.sh"

"$probe" first-picture Woolblast 10000 >"$work/first" &
probing=$!
"$program" 2>"$work/game.log" &
game=$!
wait "$probing" || fail "no picture within 10 s"
echo "start to first picture: $(cat "$work/first") ms"

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hertz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hertz" -v s="$seconds" \
  'BEGIN { printf "processor use: %.2f %% of one core over %d s\n", 100 * t / hz / s, s }'
echo "resident memory: $(awk '/VmRSS/ { print $2 / 1024 " MB" }' "/proc/$game/status")"

window=$(xdotool search --name '^Woolblast$' | head -n 1)
"$probe" close "$window"
wait_for_game
echo "exit code after closing: $code"
