#!/usr/bin/env bash
# Figures of the running program under Xvfb, not a test: time from start to
# the window's first picture; processor use over 20 seconds of the game
# screen with its tune playing (from /proc/<pid>/stat), for the whole
# program and for each of its threads; and resident memory.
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

# Esc skips the intro; F2 turns the music on. The tune is rendered on its
# own thread meanwhile; what that thread has cost so far is shown apart.
window=$(xdotool search --name '^Woolblast$' | head -n 1)
xdotool key --window "$window" Escape
sleep 2
xdotool key --window "$window" F2
sleep 3

ticks() { awk '{ print $14 + $15 }' "$1"; }
hertz=$(getconf CLK_TCK)
declare -A before
for task in /proc/$game/task/*; do before[$task]=$(ticks "$task/stat"); done
whole=$(ticks "/proc/$game/stat")
sleep "$seconds"
awk -v t=$(($(ticks "/proc/$game/stat") - whole)) -v hz="$hertz" -v s="$seconds" \
  'BEGIN { printf "processor use on the game screen: %.2f %% of one core over %d s\n", 100 * t / hz / s, s }'
for task in /proc/$game/task/*; do
  used=$(($(ticks "$task/stat") - ${before[$task]:-0}))
  (( used > 0 )) && awk -v t=$used -v hz="$hertz" -v s="$seconds" -v name="$(cat "$task/comm")" \
    'BEGIN { printf "  thread %s: %.2f %%\n", name, 100 * t / hz / s }'
done
rendering=0
for task in /proc/$game/task/*; do
  [[ $(cat "$task/comm") == WoolblastTunes ]] && rendering=$((rendering + $(ticks "$task/stat")))
done
awk -v t=$rendering -v hz="$hertz" 'BEGIN { printf "the tune thread so far (soundfont, then rendering once): %.2f s of processor\n", t / hz }'
echo "resident memory: $(awk '/VmRSS/ { print $2 / 1024 " MB" }' "/proc/$game/status")"

"$probe" close "$window"
wait_for_game
echo "exit code after closing: $code"
