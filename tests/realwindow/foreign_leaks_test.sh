#!/usr/bin/env bash
# The sanitizer build reports no leak that other libraries make: a game with
# a soundfont whose preset data is damaged (fluidsynth leaves what it read),
# and with a size change, ends normally with exit code 0.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

real=/usr/share/sounds/sf2/TimGM6mb.sf2
[[ -r $real ]] || fail "no General MIDI soundfont at $real (timgm6mb-soundfont)"
# One byte of a preset's zone list, 94649 bytes into the preset data.
presets=$(grep -obUa pdta "$real" | head -n 1 | cut -d: -f1)
cp "$real" "$work/damaged.sf2"
printf '5' | dd of="$work/damaged.sf2" bs=1 seek=$((presets + 94649)) conv=notrunc status=none

for font in damaged real; do
  export WOOLBLAST_SOUNDFONT=$work/$font.sf2
  [[ $font == real ]] && WOOLBLAST_SOUNDFONT=$real
  start_game_program
  reach_game "$window"
  # Medium and back through the Options menu.
  for steps in "Down Down Down Down Down" "Down Down Down Down"; do
    xdotool key --window "$window" alt+o
    sleep 0.3
    xdotool key --window "$window" $steps Return
    sleep 1.5
    window=$(timeout 10 xdotool search --sync --name '^Woolblast$' | head -n 1)
    xdotool windowfocus --sync "$window"
  done
  kill -TERM "$game"
  check_normal_quit "a game with the $font soundfont and a size change"
  ! grep -q 'LeakSanitizer' "$work/game.log" || fail "a leak reported with the $font soundfont"
done
echo "damaged and real soundfont, size changes: no leak reported, exit code 0"
