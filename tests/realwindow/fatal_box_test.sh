#!/usr/bin/env bash
# A fatal start-up failure (no Diradedi.dll beside the game) shows its box
# titled "Woolblast Error", of the game's window class (WM_CLASS) under the
# helper's name, and writes the message to standard error; closing
# the box, SIGTERM or SIGINT while it is up each end the program with exit
# code 1 and take the box (and every process showing it) with them.
#   fatal_box_test.sh WOOLBLAST XPROBE [RUNS]
# With BUSY_CORES=1 every core is kept busy meanwhile (by loops a little
# below normal priority, so the X server still answers new clients): the
# box must come up every time, also in the sanitizer build (a stress run,
# not part of test.sh).
set -uo pipefail
program=$(realpath "$1")
probe=$(realpath "$2")
runs=${3:-3}
source "$(dirname "$0")/xserver.sh"

game_dir=$work/game
mkdir "$game_dir"
cp "$program" "$(dirname "$program")/woolblast-message" "$(dirname "$program")/Radido.dll" "$game_dir/"

busy=()
stop_busy() {
  (( ${#busy[@]} )) && kill "${busy[@]}" 2>/dev/null
  busy=()
}
trap 'stop_busy; cleanup' EXIT
if [[ ${BUSY_CORES:-} == 1 ]]; then
  for _ in $(seq "$(nproc)"); do
    nice -n 5 sh -c 'while :; do :; done' &
    busy+=($!)
  done
fi

box_window() {
  xwininfo -root -children 2>/dev/null | awk '/"Woolblast Error"/ { print $1; exit }'
}

shown=0
for run in $(seq "$runs"); do
  ending=$(( run % 3 ))
  "$game_dir/woolblast" 2>"$work/game.log" &
  game=$!
  box=""
  for _ in $(seq 300); do
    box=$(box_window)
    [[ -n $box ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n $box ]] || fail "run $run of $runs: no box after 30 s (boxes shown so far: $shown)"
  shown=$((shown + 1))
  class=$(xprop -id "$box" WM_CLASS 2>/dev/null)
  [[ $class == 'WM_CLASS(STRING) = "woolblast-message", "woolblast"' ]] ||
    fail "run $run: the box's class is not the game's under the helper's name: $class"
  grep -qx 'Woolblast Error: Could not load Diradedi.dll' "$work/game.log" || fail "run $run: no message on standard error"
  case $ending in
    0) "$probe" close "$box" || fail "could not close the box"; how="closing the box" ;;
    1) kill -TERM "$game"; how="SIGTERM" ;;
    2) kill -INT "$game"; how="SIGINT" ;;
  esac
  wait_for_game
  (( code == 1 )) || fail "run $run: exit code $code after $how"
  for _ in $(seq 40); do
    [[ -z $(box_window) ]] && ! pgrep -f "^$game_dir/woolblast-message" >/dev/null && break
    sleep 0.05
  done
  [[ -z $(box_window) ]] || fail "run $run: the box stayed after $how"
  ! pgrep -f "^$game_dir/woolblast-message" >/dev/null || fail "run $run: the box's process stayed after $how"
done
echo "the box was shown $shown times of $runs${BUSY_CORES:+ with every core busy}; each ended as asked with exit code 1"
