#!/usr/bin/env bash
# Late X errors about a window already gone do not end the program.
set -uo pipefail
probe=$(realpath "$1")
source "$(dirname "$0")/xserver.sh"

said=$("$probe" 2>"$work/game.log")
code=$?
(( code == 0 )) || fail "exit code $code on a late error"
[[ $said == "past the late errors" ]] || fail "did not carry on: $said"
echo "BadWindow on a window already gone (X_SendEvent, X_SetInputFocus): the program carried on"
