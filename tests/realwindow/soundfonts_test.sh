#!/usr/bin/env bash
# Whatever WOOLBLAST_SOUNDFONT names, the game plays on and ends normally:
# a pipe (which must not be opened and waited on), a folder, random bytes
# and a soundfont cut short; and so it does without any audio device.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

mkfifo "$work/pipe.sf2"
mkdir "$work/folder.sf2"
head -c 65536 /dev/urandom >"$work/random.sf2"
real=/usr/share/sounds/sf2/TimGM6mb.sf2
[[ -r $real ]] || fail "no General MIDI soundfont at $real (timgm6mb-soundfont)"
head -c 200000 "$real" >"$work/cut.sf2"

for font in pipe folder random cut; do
  export WOOLBLAST_SOUNDFONT=$work/$font.sf2
  start_game_program
  reach_game "$window"
  kill -0 "$game" 2>/dev/null || fail "the program ended in a game with the $font soundfont"
  kill -TERM "$game"
  check_normal_quit "SIGTERM with the $font soundfont"
done
export WOOLBLAST_SOUNDFONT=$real SDL_AUDIODRIVER=no-such-driver
start_game_program
reach_game "$window"
kill -0 "$game" 2>/dev/null || fail "the program ended in a game without an audio device"
kill -TERM "$game"
check_normal_quit "SIGTERM without an audio device"
echo "a pipe, a folder, random bytes, a cut soundfont and no audio device: each game played and ended normally"
