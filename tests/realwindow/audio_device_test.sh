#!/usr/bin/env bash
# The sound server goes away in the middle of a game and comes back: the
# game plays on silently (its window presents, its keys work, standard error
# says it once), and its sound, the tune and the effects, returns with the
# server. Then a normal quit. A server that stops answering (stopped, not
# gone) does not keep the game from ending. The server is a private
# PulseAudio with a null sink, whose monitor is recorded to hear the game.
set -uo pipefail
program=$1
source "$(dirname "$0")/xserver.sh"

pulse=$work/pulse
mkdir -p "$pulse/runtime" "$pulse/state" "$pulse/home"
# No system or user configuration, no autospawned server for the game.
printf 'autospawn = no\n' >"$pulse/client.conf"
export PULSE_SERVER=unix:$pulse/native PULSE_CLIENTCONFIG=$pulse/client.conf PULSE_RUNTIME_PATH=$pulse/runtime
export PULSE_STATE_PATH=$pulse/state SDL_AUDIODRIVER=pulseaudio
# The sanitizer build's table of the foreign leaks it passed over is not the
# game's output.
export LSAN_OPTIONS=print_suppressions=0
sound_server=""
start_sound_server() {
  HOME=$pulse/home XDG_CONFIG_HOME=$pulse/home PULSE_CONFIG=/dev/null \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L module-null-sink -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    >>"$pulse/server.log" 2>&1 &
  sound_server=$!
  eventually pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(tail -n 5 "$pulse/server.log")"
}
stop_sound_server() {
  kill "$sound_server"
  wait "$sound_server" 2>/dev/null
  sound_server=""
}
trap '[[ -n $sound_server ]] && kill -CONT "$sound_server" 2>/dev/null && kill "$sound_server"; cleanup' EXIT

game_stream() {
  [[ -n $(pactl list short sink-inputs 2>/dev/null) ]]
}

# Samples louder than a whisper in a second of what the sink plays.
loud_samples() {
  timeout 1 parec -d null.monitor --raw --format=s16le --channels=2 --rate=44100 2>/dev/null |
    od -v -An -td2 -w2 | awk '{ if ($1 > 300 || $1 < -300) n++ } END { print n + 0 }'
}
audible() {
  (( $(loud_samples) > 2000 ))
}

presenting() {
  import -window "$window" -depth 8 "$work/a.ppm" 2>/dev/null || return 1
  sleep 0.3
  import -window "$window" -depth 8 "$work/b.ppm" 2>/dev/null || return 1
  ! cmp -s "$work/a.ppm" "$work/b.ppm"
}

said_gone() {
  grep -q 'sound device went away' "$work/game.log"
}
said_back() {
  grep -q 'sound is back' "$work/game.log"
}

start_sound_server
start_game_program
eventually game_stream || fail "no stream of the game's on the sound server"
reach_game "$window"
eventually audible || fail "the tune is not heard in a game"

stop_sound_server
eventually said_gone || fail "the game did not notice the server going"
kill -0 "$game" 2>/dev/null || fail "the program ended when the sound server went away"
eventually presenting || fail "the window stopped presenting without sound"
# Rubber Sheep (F8) and a shot, while silent.
xdotool key --window "$window" F8
xdotool mousemove --window "$window" 320 260 click 1
sleep 2.5
kill -0 "$game" 2>/dev/null || fail "the program ended without a sound server"

start_sound_server
eventually game_stream || fail "the game's stream did not come back with the server"
eventually said_back || fail "the game did not say its sound is back"
eventually audible || fail "the tune is not heard again"
# The tune off (F5): the shots alone are heard.
xdotool key --window "$window" F5
sleep 0.5
shots_heard() {
  (xdotool mousemove --window "$window" 320 260 click 1 sleep 0.4 click 1 &)
  audible
}
eventually shots_heard || fail "the shots are not heard again"

xdotool key --window "$window" Escape
check_normal_quit "Esc after the sound server came back"
file=$(settings_file)
[[ $(od -An -tu4 -j10 -N4 "$file" | tr -d ' ') == 1 ]] || fail "Rubber Sheep, pressed without sound, not saved"
[[ $(od -An -tu4 -j28 -N4 "$file" | tr -d ' ') == 0 ]] || fail "the music option, switched off after, not saved"
lines=$(wc -l <"$work/game.log")
(( lines <= 4 )) || fail "$lines lines on standard error"

start_game_program
reach_game "$window"
eventually audible || fail "the tune is not heard in the second game"
kill -STOP "$sound_server"
xdotool key --window "$window" Escape
check_normal_quit "Esc with the sound server stopped"
kill -CONT "$sound_server"
echo "the sound server went and came back: the game played on silently, its tune and shots were heard again," \
  "normal quit; with the server stopped, a normal quit too"
