#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP on every screen take the normal quit path: the
# settings are written (with an option changed just before), the tune's
# temporary file is gone and the exit code is 0.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

# Brings up a screen: intro, game, about or menu (the Game menu open over a
# game).
reach() {
  local window=$1
  case $2 in
    intro) ;;
    game) reach_game "$window" ;;
    about) xdotool key --window "$window" F9; wait_for_tune about; sleep 0.5 ;;
    menu) reach_game "$window"; xdotool key --window "$window" F10 Down; sleep 0.5 ;;
  esac
}

tried=0
for screen in intro game about menu; do
  for signal in TERM INT HUP; do
    start_game_program
    reach "$window" "$screen"
    kill -0 "$game" 2>/dev/null || fail "the program ended on the $screen screen before SIG$signal"
    kill -"$signal" "$game"
    check_normal_quit "SIG$signal on the $screen screen"
    tried=$((tried + 1))
  done
done
echo "$tried runs: every signal on every screen saved the settings, left no temporary file and exited 0"
