#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and play (and, with
# "--test", what the tests need too; with "--web", what the browser build
# needs: Debian's emscripten and chromium, and the archive's source packages,
# from which the build makes FreeType for the browser). Does nothing when all
# are there. Off Debian it names the packages and stops.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  llvm lld
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libx11-dev libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig-dev fonts-liberation2 libcairo2-dev xdg-utils
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox weston imagemagick clang libclang-rt-14-dev libxml2-utils fluidsynth
  pulseaudio pulseaudio-utils
  g++-mingw-w64-x86-64-posix wine64
  appstream desktop-file-utils man-db dpkg-dev
  debhelper lintian nsis zip unzip libglib2.0-bin
)
# The tunes are rendered natively (fluidsynth, the GM soundfont) and encoded
# for the page; chromium runs the page's tests.
web_packages=(
  emscripten dpkg-dev opus-tools chromium python3
)

web=""
for option in "$@"; do
  case "$option" in
    --test) packages+=("${test_packages[@]}") ;;
    --web)
      packages+=("${web_packages[@]}")
      web=yes
      ;;
    *)
      echo "usage: tools/setup.sh [--test] [--web]" >&2
      exit 2
      ;;
  esac
done
# The page's test driver comes from npm; a node without its own npm takes
# Debian's.
if [[ -n $web ]] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  echo "tools/setup.sh installs packages with apt-get and dpkg, which this system does not have." >&2
  echo "Install these packages (their Debian names; yours may differ) with your system's tools:" >&2
  echo "  ${packages[*]}" >&2
  exit 1
fi

missing=()
for package in "${packages[@]}"; do
  if [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) != "install ok installed" ]]; then
    missing+=("$package")
  fi
done
# The browser build fetches FreeType's source with "apt-get source", which
# needs deb-src lines for the archive the machine already uses.
sources_missing=""
if [[ -n $web ]] && ! apt-get source --print-uris freetype >/dev/null 2>&1; then
  sources_missing=yes
fi
[[ ${#missing[@]} -eq 0 && -z $sources_missing ]] && exit 0

if [[ $EUID -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  [[ -n $sources_missing ]] && echo "Nor can the archive's source packages (deb-src) be added." >&2
  exit 1
fi
if [[ -n $sources_missing ]]; then
  echo "Adding the source packages (deb-src) of the machine's own archive"
  "$(dirname "$0")/web/deb_sources.sh" | "${sudo[@]}" tee /etc/apt/sources.list.d/woolblast-deb-src.sources >/dev/null
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi
