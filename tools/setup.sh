#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and play (and, with
# "--test", what the tests need too). Does nothing when all are there. Off
# Debian it names the packages and stops.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  llvm lld
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libx11-dev libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig-dev fonts-liberation2 libcairo2-dev xdg-utils
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox imagemagick clang libclang-rt-14-dev libxml2-utils fluidsynth
  pulseaudio pulseaudio-utils
  g++-mingw-w64-x86-64-posix wine64
  appstream desktop-file-utils man-db dpkg-dev
  debhelper lintian nsis zip unzip libglib2.0-bin
)

case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  *)
    echo "usage: tools/setup.sh [--test]" >&2
    exit 2
    ;;
esac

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
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $EUID -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
