#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP on every screen take the normal quit path: the
# settings are written (with an option changed just before), the tune's
# temporary file is gone and the exit code is 0.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"
mkdir "$work/tmp"
export TMPDIR=$work/tmp XDG_CONFIG_HOME=$work/config

settings_file() {
  local file
  for file in "$XDG_CONFIG_HOME/woolblast/Woolblast.cfg" "$work/Woolblast.cfg"; do
    [[ -e $file ]] && { echo "$file"; return; }
  done
}

# Waits up to fifteen seconds for a screen with a tune: its temporary file.
wait_for_tune() {
  for _ in $(seq 300); do
    compgen -G "$work/tmp/~is*.TMP" >/dev/null && return
    sleep 0.05
  done
  fail "no tune's temporary file on the $1 screen"
}

# Brings up a screen: intro, game, about or menu (the Game menu open over a
# game).
reach() {
  local window=$1
  case $2 in
    intro) ;;
    game) xdotool key --window "$window" F2; wait_for_tune game; sleep 1.5 ;;
    about) xdotool key --window "$window" F9; wait_for_tune about; sleep 0.5 ;;
    menu) reach "$window" game; xdotool key --window "$window" F10 Down; sleep 0.5 ;;
  esac
}

tried=0
for screen in intro game about menu; do
  for signal in TERM INT HUP; do
    rm -rf "$work/config" "$work/Woolblast.cfg" "$work/tmp"/*
    "$program" 2>"$work/game.log" &
    game=$!
    window=$(timeout 10 xdotool search --sync --name '^Woolblast$' | head -n 1)
    [[ -n $window ]] || fail "no window titled Woolblast"
    xdotool windowfocus --sync "$window" key F7 || fail "could not press F7"
    sleep 0.5
    reach "$window" "$screen"
    kill -0 "$game" 2>/dev/null || fail "the program ended on the $screen screen before SIG$signal"
    kill -"$signal" "$game"
    wait_for_game
    (( code == 0 )) || fail "exit code $code after SIG$signal on the $screen screen"
    file=$(settings_file)
    [[ -n $file ]] || fail "no settings written after SIG$signal on the $screen screen"
    gravity=$(od -An -tu4 -j14 -N4 "$file" | tr -d ' ')
    [[ $gravity == 1 ]] || fail "Low Gravity ($gravity) not saved after SIG$signal on the $screen screen"
    left=$(ls -A "$work/tmp")
    [[ -z $left ]] || fail "left in the temporary folder after SIG$signal on the $screen screen: $left"
    tried=$((tried + 1))
  done
done
echo "$tried runs: every signal on every screen saved the settings, left no temporary file and exited 0"
