#!/usr/bin/env bash
# The X server going away in the middle of a game ends the program with a
# message and exit code 1: no hang, no crash, and the tune's temporary file
# is not left behind.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

start_game_program
reach_game "$window"
kill "$server"
wait "$server" 2>/dev/null
server=""
wait_for_game
(( code == 1 )) || fail "exit code $code after the display went away"
grep -q '^woolblast: the display connection was lost$' "$work/game.log" || fail "no message on standard error"
left=$(ls -A "$work/tmp")
[[ -z $left ]] || fail "left in the temporary folder: $left"
echo "the display went away: the message, exit code 1, no temporary file left"
