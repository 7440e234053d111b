# Sourced by the real-window scripts: a private Xvfb on a free display, a
# working folder, and cleaning up both (only what this script started).
work=$(mktemp -d)
# Waits are generous: a busy machine is slow, and a hang still fails.
patience=30
# Runs the command until it succeeds, for at most $patience seconds.
eventually() {
  local end=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}
server=""
game=""
manager=""
cleanup() {
  if [[ -n $game ]]; then
    # A program that hangs may ignore the polite request.
    kill "$game" 2>/dev/null
    for _ in $(seq 40); do
      kill -0 "$game" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL "$game" 2>/dev/null
  fi
  [[ -n $manager ]] && kill "$manager" 2>/dev/null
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
# Without -noreset it starts afresh whenever its last client leaves, and a
# program connecting in that moment finds no display. XVFB_DEPTH sets its
# colour depth (24 unless told).
Xvfb -displayfd 3 -screen 0 "1280x1024x${XVFB_DEPTH:-24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
# The game's settings and temporary files stay in the working folder, never
# the user's.
mkdir "$work/tmp"
export TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config"
cd "$work"

game_ended() {
  ! kill -0 "$game" 2>/dev/null
}

# Waits for the game to end; its exit code in $code.
wait_for_game() {
  eventually game_ended || fail "the program is still running"
  code=0
  wait "$game" || code=$?
  game=""
}

manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# A window manager that frames windows, as a desktop has: openbox, ready
# once it has claimed the screen.
start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  manager=$!
  eventually manager_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# The id of the shown window with that title, waiting for it.
window_titled() {
  timeout "$patience" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# The window's own area on the screen, without a window manager's frame:
# "x y width height".
geometry_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {if (w) print x, y, w, h}'
}

# Waits until the game's window is `width` wide (a size change rebuilds it)
# and has stayed put for a moment; its geometry in $geometry.
settled_window() {
  local width=$1 last="" now end=$((SECONDS + patience))
  while ((SECONDS < end)); do
    window=$(xdotool search --onlyvisible --name '^Woolblast$' 2>/dev/null | head -n 1)
    now=$([[ -n $window ]] && geometry_of "$window")
    if [[ -n $now && ${now#* * } == "$width "* && $now == "$last" ]]; then
      geometry=$now
      return 0
    fi
    last=$now
    sleep 0.1
  done
  fail "no settled window $width wide (last seen: $last)"
}

# Waits until the window shows a picture under its 20-pixel menu bar (the
# probe is in $probe); the mean brightness of the bar in $bar, of the rest
# in $client (0 while black).
wait_for_picture() {
  local end=$((SECONDS + patience))
  bar=0
  client=0
  while ((SECONDS < end)); do
    import -window "$1" -depth 8 "$work/shot.ppm" 2>/dev/null || fail "no screenshot"
    read -r bar client < <("$probe" examine "$work/shot.ppm" 20)
    ((client > 0)) && return
    sleep 0.1
  done
}

# The settings file the last run wrote, if any.
settings_file() {
  local file
  for file in "$XDG_CONFIG_HOME/woolblast/Woolblast.cfg" "$work/Woolblast.cfg"; do
    [[ -e $file ]] && { echo "$file"; return; }
  done
}

# The id of the game's window, shown or not, waiting for it.
game_window() {
  timeout "$patience" xdotool search --sync --name '^Woolblast$' | head -n 1
}

# The time of the last key or click the game has read from the X server:
# its window's _NET_WM_USER_TIME, which SDL sets as it reads them.
user_time() {
  xprop -id "$window" _NET_WM_USER_TIME 2>/dev/null
}

# Starts the program afresh (no settings, no temporary files) and waits for
# its window in $window; Low Gravity is switched on (F7), so a normal quit
# can be told by the settings it writes.
start_game_program() {
  rm -rf "$work/config" "$work/Woolblast.cfg" "$work/tmp"/*
  "$program" 2>"$work/game.log" &
  game=$!
  window=$(game_window)
  [[ -n $window ]] || fail "no window titled Woolblast"
  # A slow start (the sanitizer build on a busy machine) may not take the
  # focus at the first asking.
  local tries before
  before=$(user_time)
  for tries in $(seq 20); do
    xdotool windowfocus --sync "$window" key F7 2>/dev/null && break
    (( tries == 20 )) && fail "could not press F7"
    sleep 0.25
  done
  # Once the game has read the key, a signal sent next cannot overtake it:
  # the key waits in its queue, which is emptied before the program ends.
  key_read() { [[ $(user_time) != "$before" ]]; }
  eventually key_read || fail "the game did not read F7"
}

tune_file_made() {
  compgen -G "$work/tmp/~is*.TMP" >/dev/null
}

# Waits for a screen with a tune: its temporary file.
wait_for_tune() {
  eventually tune_file_made || fail "no tune's temporary file on the $1 screen"
}

# Starts a game (F2) and waits until the game screen has slid in.
reach_game() {
  xdotool key --window "$1" F2
  wait_for_tune game
  sleep 1.5
}

# After the signal or command that ends the program: the normal quit path,
# with the settings saved, no temporary file left and exit code 0.
check_normal_quit() {
  wait_for_game
  (( code == 0 )) || fail "exit code $code after $1"
  local file gravity left
  file=$(settings_file)
  [[ -n $file ]] || fail "no settings written after $1"
  gravity=$(od -An -tu4 -j14 -N4 "$file" | tr -d ' ')
  [[ $gravity == 1 ]] || fail "Low Gravity ($gravity) not saved after $1"
  left=$(ls -A "$work/tmp")
  [[ -z $left ]] || fail "left in the temporary folder after $1: $left"
}
