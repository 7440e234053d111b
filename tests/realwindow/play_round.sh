# Sourced after xserver.sh by the tests that play a shipped build, on Linux
# or under Wine: they find the game's window and read its picture with the
# winshot probe ($winshot), through the scene's own colours.
# The sky fill and the sheep's pure white wool.
sky=009CF7
wool=FFFFFF

# The game's window (it shows the title, unlike the helper windows Wine
# makes and drops while starting), waiting up to the given seconds:
# $window, and $menu_height, the menu bar's above the 480-pixel picture.
find_game_window() {
  window=""
  for _ in $(seq $(($1 * 10))); do
    window=$(xdotool search --onlyvisible --name '^Woolblast$' 2>/dev/null | head -n 1)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "no window titled Woolblast"
  local height
  height=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: [0-9]*x//p')
  menu_height=$((height - 480))
  (( menu_height >= 0 )) || fail "the window is only $height pixels high"
}

# Every colour of the two debris frames in the game pool the build drew:
# $debris.
load_debris() {
  mapfile -t debris < <(convert "$1" -crop 10x24+617+731 +repage -depth 8 txt:- |
    awk 'NR > 1 && $3 != "#0000FF" { print substr($3, 2) }' | sort -u)
  (( ${#debris[@]} > 10 )) || fail "no debris colours in the game pool $1"
}

shows() {
  "$winshot" count "$window" "$menu_height" "$@"
}
# Waits up to the given tenths of a second for the condition.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
intro_shows() { (( $("$winshot" lit "$window" "$menu_height") > 2000 )) && (( $(shows $sky) == 0 )); }
pasture_shows() { (( $(shows $sky) > 50000 )); }
about_shows() { (( $(shows $sky) == 0 )); }

# From the intro to a game (F2), where rockets fired at sheep show their
# debris; a sheep behind the scenery may throw its debris out of sight, so up
# to five shots, each after the cooldown. The most debris seen in $most.
play_a_round() {
  within 300 intro_shows || fail "the intro never showed"
  xdotool key --window "$window" F2 2>/dev/null
  within 600 pasture_shows || fail "F2 did not bring the pasture"
  xdotool key --window "$window" 4 2>/dev/null
  local x y before now
  most=0
  for _ in $(seq 5); do
    within 600 "$winshot" find "$window" "$menu_height" $wool >/dev/null || fail "no sheep came onto the pasture"
    read -r x y < <("$winshot" find "$window" "$menu_height" $wool)
    before=$(shows "${debris[@]}")
    xdotool mousemove --window "$window" "$x" $((y + menu_height)) click 1
    for _ in $(seq 20); do
      now=$(shows "${debris[@]}")
      (( now - before > most )) && most=$((now - before))
      sleep 0.05
    done
    (( most > 30 )) && break
    sleep 1.2
  done
  (( most > 30 )) || fail "no debris showed after five rockets at sheep"
}

# The native program's still moments, to compare another build's pictures
# with: its intro up to the sign's red ring (the shake ends at an offset
# drawn from the generator that the intro seeds with the calendar time, so
# the pictures from the ring on differ from run to run) and its about
# screen, into $work/stills/intro and $work/stills/about.
native_stills() {
  mkdir -p "$work/linux" "$work/stills/intro" "$work/stills/about"
  (cd "$work/linux" && exec "$1" 2>"$work/game.log") &
  game=$!
  find_game_window 10
  "$winshot" stills "$window" "$menu_height" "$work/stills/intro" 60 300 C80000 500 >/dev/null ||
    fail "no intro pictures"
  xdotool key --window "$window" F9 2>/dev/null
  "$winshot" stills "$window" "$menu_height" "$work/stills/about" 15 300 >/dev/null || fail "no about pictures"
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}
