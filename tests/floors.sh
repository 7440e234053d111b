#!/usr/bin/env bash
# The game's folders stand on one another, each including only headers of its
# own floor or the floors beneath it, and nothing of the platform layer but
# the Windows headers:
#   app/  above  screens/  above  game/  above  media/  above  state/, res/
# Beneath them the platform layer stands the same way: its core includes only
# its own headers and the Windows headers of platform/include, never a
# backend's; platform/include includes only itself.
# Prints every include that breaks this and exits non-zero if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
declare -A floor=([res]=0 [state]=0 [media]=1 [game]=2 [screens]=3 [app]=4)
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
# A platform header is found beside the including file, at the top of the
# core, in the OS port, or among the Windows headers, never through a "..":
# none may live in a backend or the program.
for file in $(find "$root/platform/core" "$root/platform/include" -name '*.cpp' -o -name '*.h'); do
  place=${file#"$root/"}
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    if [[ "$place" == platform/include/* ]]; then
      found=("$root/platform/include/$header")
    else
      found=("$(dirname "$file")/$header" "$root/platform/core/$header" "$root/platform/include/$header")
      [[ "$header" == os/* ]] && found+=("$root/platform/$header")
    fi
    ok=0
    [[ "$header" == *..* ]] && found=()
    for candidate in "${found[@]}"; do
      [[ -e "$candidate" ]] && ok=1 && break
    done
    if ((ok == 0)); then
      echo "$place:$line: \"$header\" is not of its floor or beneath it"
      faults=$((faults + 1))
    fi
  done < "$file"
done

if ((faults > 0)); then
  echo "$faults include(s) point up a floor or out of it"
  exit 1
fi
echo "every include points down a floor or across"
