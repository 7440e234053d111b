#!/usr/bin/env bash
# The game's folders stand on one another, each including only headers of its
# own floor or the floors beneath it, and nothing of the platform layer but
# the Windows headers:
#   app/  above  screens/  above  game/  above  media/  above  state/, res/
# Beneath them the platform layer stands the same way (see below), and a
# system's headers are included only in the part that owns them.
# Prints every include that breaks this and exits non-zero if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
declare -A floor=([res]=0 [state]=0 [media]=1 [game]=2 [screens]=3 [app]=4)
game_folders=(res state media game screens app)
faults=0
for folder in "${!floor[@]}"; do
  for file in "$root/$folder"/*.cpp "$root/$folder"/*.h; do
    [[ -e "$file" ]] || continue
    line=0
    while IFS= read -r text; do
      line=$((line + 1))
      [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
      header=${BASH_REMATCH[1]}
      target=${header%%/*}
      where="$folder/$(basename "$file"):$line: \"$header\""
      if [[ "$header" != */* || -z "${floor[$target]+set}" ]]; then
        echo "$where is not a game folder's header"
        faults=$((faults + 1))
      elif ((floor[$target] > floor[$folder])); then
        echo "$where is on a floor above $folder/"
        faults=$((faults + 1))
      fi
    done < "$file"
  done
done
# The layer's parts stand the same way (docs/architecture.md). A header is
# found beside the including file or by its path from the part's root, never
# through a "..":
#   platform/include  only itself;
#   platform/os       only the port's own headers;
#   platform/core     its own folder, the core's top, the OS port's interface
#                     (os/*.h) and the Windows headers; of the core's folders
#                     kernel/ is beneath gfx/, gfx/ beneath user/, user/
#                     beneath sound/, and none includes one above it;
#   the backends      their own folder, the OS port's interface and the
#                     backend contract below, nothing else of the core.
# The headers of the backend contract; docs/architecture.md lists each.
contract=(video_backend.h audio_backend.h input.h kernel/temp_files.h gfx/letterbox.h)
# The headless backend is also the tests' way to steer the core.
test_controls=(faults.h gfx/controls.h sound/sound_control.h user/controls.h)
for header in "${contract[@]}" "${test_controls[@]}"; do
  grep -q "\`$header\`" "$root/docs/architecture.md" || {
    echo "docs/architecture.md does not list \"$header\" in the backend contract"
    faults=$((faults + 1))
  }
done
declare -A core_floor=([kernel]=0 [gfx]=1 [user]=2 [sound]=3)
in_list() {
  local wanted=$1
  shift
  for item in "$@"; do [[ $item == "$wanted" ]] && return 0; done
  return 1
}
platform_fault() {
  echo "$1 is not of its part or beneath it"
  faults=$((faults + 1))
}
for file in $(find "$root/platform/include" "$root/platform/os" "$root/platform/core" "$root/platform/sdl" \
  "$root/platform/headless" "$root/platform/web" -name '*.cpp' -o -name '*.h'); do
  place=${file#"$root/"}
  part=${place#platform/}
  part=${part%%/*}
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    where="$place:$line: \"$header\""
    if [[ "$header" == *..* ]]; then
      platform_fault "$where"
      continue
    fi
    beside=$(dirname "$file")/$header
    case $part in
    include)
      [[ -e "$root/platform/include/$header" ]] || platform_fault "$where"
      ;;
    os)
      [[ $header == os/* && -e "$root/platform/$header" ]] || platform_fault "$where"
      ;;
    core)
      if [[ $header == os/*/* ]]; then
        platform_fault "$where"
      elif [[ $header == os/* ]]; then
        [[ -e "$root/platform/$header" ]] || platform_fault "$where"
      elif [[ -e $beside || -e "$root/platform/include/$header" ]]; then
        :
      elif [[ -e "$root/platform/core/$header" && $header != */* ]]; then
        :
      elif [[ -e "$root/platform/core/$header" ]]; then
        # Of the core's folders, only one beneath the includer's own; the
        # core's top, beneath them all, includes none.
        folder=${place#platform/core/}
        folder=${folder%/*}
        target=${header%%/*}
        if [[ $folder == */* || -z ${core_floor[$folder]+set} ]] || ((core_floor[$target] > core_floor[$folder])); then
          platform_fault "$where"
        fi
      else
        platform_fault "$where"
      fi
      ;;
    sdl | headless | web)
      if [[ -e $beside && $header != */* ]]; then
        :
      elif [[ $header == os/*/* ]]; then
        platform_fault "$where (the OS port's own files are not its interface)"
      elif [[ $header == os/* && -e "$root/platform/$header" ]]; then
        :
      elif in_list "$header" "${contract[@]}"; then
        :
      elif [[ $part == headless ]] && in_list "$header" "${test_controls[@]}"; then
        :
      else
        platform_fault "$where (not in the backend contract)"
      fi
      ;;
    esac
  done < "$file"
done

# A system's headers, included with angle brackets or quotes, only in the
# part that owns them: SDL, X11 and ALSA in the SDL backend (SDL also in the
# fatal message's helper, a program of its own), emscripten's in the web
# backend and the browser's OS port, POSIX in the OS ports. The
# program reads its options with getopt, the helper asks to end with the
# game (prctl), and the tools are host programs of their own.
# family | its headers (a pattern) | the places that own it
families=(
  "SDL|SDL[A-Za-z_0-9]*\.h|platform/sdl/ platform/program/message_box_main.cpp"
  "X11|X11/.*|platform/sdl/"
  "ALSA|alsa/.*|platform/sdl/"
  "browser|emscripten(\.h|/.*)|platform/web/ platform/os/web/"
  "POSIX|(unistd|fcntl|spawn|signal|pthread|link|elf|dlfcn|strings|malloc|poll|dirent|termios|sched|getopt|pwd|grp|glob|fnmatch|semaphore|syslog|netdb)\.h|(sys|linux|arpa|netinet)/.*|platform/os/posix/ platform/os/web/ platform/program/command_line.cpp platform/program/message_box_main.cpp tools/"
)
owns() {
  local place=$1
  shift
  for owner in "$@"; do
    [[ $place == "$owner"* ]] && return 0
  done
  return 1
}
for file in $(find "${game_folders[@]/#/$root/}" "$root/platform" "$root/tools" -name '*.cpp' -o -name '*.h'); do
  place=${file#"$root/"}
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
    header=${BASH_REMATCH[1]}
    # A header of the project's own that shares a system's name (signal.h
    # beside the sound tools) is found beside its includer.
    [[ $text == *\"* && -e "$(dirname "$file")/$header" ]] && continue
    for row in "${families[@]}"; do
      family=${row%%|*}
      rest=${row#*|}
      pattern=${rest%|*}
      owners=${rest##*|}
      if [[ $header =~ ^($pattern)$ ]]; then
        # shellcheck disable=SC2086 # the owners are words
        owns "$place" $owners || {
          echo "$place:$line: <$header> is a $family header outside the part that owns it"
          faults=$((faults + 1))
        }
      fi
    done
  done < "$file"
done

if ((faults > 0)); then
  echo "$faults include(s) point up a floor or out of it"
  exit 1
fi
echo "every include points down a floor or across"
