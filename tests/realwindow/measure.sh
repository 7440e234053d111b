#!/usr/bin/env bash
# Figures of the running program under Xvfb, not a test: time from start to
# the window's first picture, processor use over 20 seconds of the intro and
# the game screen (from /proc/<pid>/stat), and resident memory.
# Usage: measure.sh build/woolblast build/xprobe [seconds]
# (KEEP_LOG=file keeps the program's standard error.)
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

# Processor ticks of the whole program, and of its main thread alone (the
# rest is the sound device's thread).
ticks() { awk '{ print $14 + $15 }' "$1"; }
hertz=$(getconf CLK_TCK)
before=$(ticks "/proc/$game/stat")
mainBefore=$(ticks "/proc/$game/task/$game/stat")
sleep "$seconds"
after=$(ticks "/proc/$game/stat")
mainAfter=$(ticks "/proc/$game/task/$game/stat")
awk -v t=$((after - before)) -v m=$((mainAfter - mainBefore)) -v hz="$hertz" -v s="$seconds" \
  'BEGIN { printf "processor use: %.2f %% of one core over %d s (main thread %.2f %%)\n", 100 * t / hz / s, s, 100 * m / hz / s }'
echo "resident memory: $(awk '/VmRSS/ { print $2 / 1024 " MB" }' "/proc/$game/status")"

window=$(xdotool search --name '^Woolblast$' | head -n 1)
"$probe" close "$window"
wait_for_game
echo "exit code after closing: $code"
