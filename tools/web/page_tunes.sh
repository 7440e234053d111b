#!/usr/bin/env bash
# Renders tunes for the page and encodes them as Ogg Opus: FOLDER/NAME.opus
# and FOLDER/NAME.json for each Standard MIDI File given (NAME as
# wb_render_tune prints it).
# usage: page_tunes.sh RENDER_TOOL SOUNDFONT FOLDER TUNE.mid...
set -euo pipefail
(( $# >= 4 )) || { echo "usage: page_tunes.sh RENDER_TOOL SOUNDFONT FOLDER TUNE.mid..." >&2; exit 2; }
render=$1 soundfont=$2 folder=$3
shift 3
mkdir -p "$folder"
command -v opusenc >/dev/null || { echo "page_tunes.sh: opusenc is missing (Debian package opus-tools)" >&2; exit 1; }
for tune in "$@"; do
  name=$("$render" "$tune" "$soundfont" "$folder")
  # 64 kbit/s keeps both tunes near 1.6 MB, well inside the page's budget;
  # music through a General MIDI soundfont sounds the same to the ear there.
  opusenc --quiet --bitrate 64 --raw --raw-rate 44100 --raw-chan 2 --raw-bits 16 --raw-endianness 0 \
    "$folder/$name.pcm" "$folder/$name.opus"
  rm -f "$folder/$name.pcm"
done
