# Sourced by the real-window scripts: a private Xvfb on a free display, a
# working folder, and cleaning up both (only what this script started).
work=$(mktemp -d)
server=""
game=""
cleanup() {
  [[ -n $game ]] && kill "$game" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  [[ -n ${KEEP_LOG:-} && -s $work/game.log ]] && cp "$work/game.log" "$KEEP_LOG"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s $work/game.log ]] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

# Xvfb picks a free display number itself and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
# The game's settings stay in the working folder, never the user's.
export XDG_CONFIG_HOME="$work/config"
cd "$work"

# Waits up to five seconds for the game to end; its exit code in $code.
wait_for_game() {
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$game" 2>/dev/null && fail "the program is still running"
  code=0
  wait "$game" || code=$?
  game=""
}
