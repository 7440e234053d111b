#!/usr/bin/env bash
# The shipped program on the headless backend, chosen by --backend or by
# WOOLBLAST_BACKEND, with no display at all: it plays its minute of the
# backend's clock, quits normally (the settings are saved) and says how many
# frames it presented. The option wins over the variable, and an unknown name
# in either is refused before anything runs.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

run() {
  rm -rf "$work/config"
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" "$@" >"$work/out" 2>"$work/err" || code=$?
}

plays() {
  ((code == 0)) || fail "$1: exit code $code ($(cat "$work/err"))"
  local line frames
  line=$(cat "$work/out")
  [[ $line =~ ^headless:\ ([0-9]+)\ frames\ presented\ in\ 60000\ ms$ ]] || fail "$1 printed '$line'"
  frames=${BASH_REMATCH[1]}
  # The intro and the pasture at their own rates: hundreds of frames a minute.
  ((frames >= 600)) || fail "$1 presented only $frames frames in a minute"
  [[ $(stat -c %s "$work/config/woolblast/Woolblast.cfg" 2>/dev/null) == 32 ]] ||
    fail "$1 did not quit normally: no settings saved"
}

run "$program" --backend headless
plays "--backend headless"
run env WOOLBLAST_BACKEND=headless "$program"
plays "WOOLBLAST_BACKEND=headless"

# arguments | exit code | the line on standard error
table=(
  "WOOLBLAST_BACKEND=headless $program --backend sdl|1|^woolblast: cannot open a display"
  "WOOLBLAST_BACKEND=nope $program|2|^woolblast: unknown backend 'nope' \(sdl, headless\)$"
  "WOOLBLAST_BACKEND=headless $program --backend nope|2|^woolblast: unknown backend 'nope' \(sdl, headless\)$"
)
for row in "${table[@]}"; do
  IFS='|' read -r arguments expected pattern <<<"$row"
  # shellcheck disable=SC2086 # the arguments are words
  run env $arguments
  ((code == expected)) || fail "'$arguments': exit code $code, not $expected"
  [[ $(tail -n 1 "$work/err") =~ $pattern ]] || fail "'$arguments' printed '$(cat "$work/err")'"
  [[ ! -e $work/config ]] || fail "'$arguments' wrote the settings"
done
echo "the headless backend runs the program with no display"
