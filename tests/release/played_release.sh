# Sourced first by the release tests that play the released game, with their
# arguments DIST_FOLDER GAME_POOL_BMP WINSHOT: those as $dist, $pool and
# $winshot, this folder as $here, a private X server and working folder
# (../realwindow/xserver.sh), the round to play (../realwindow/play_round.sh)
# and the debris colours of the game pool the build drew.
dist=$(realpath "$1")
pool=$(realpath "$2")
winshot=$(realpath "$3")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../realwindow/xserver.sh"
source "$here/../realwindow/play_round.sh"
load_debris "$pool"
