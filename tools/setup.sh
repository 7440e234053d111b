#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and run (and, with
# "--test", what the tests need too). Does nothing when all are there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  llvm lld
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libx11-dev libfluidsynth-dev timgm6mb-soundfont
  libfreetype-dev libfontconfig-dev fonts-liberation2 libcairo2-dev xdg-utils
  libgtest-dev libbenchmark-dev
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth xdotool x11-utils openbox imagemagick clang libclang-rt-14-dev libxml2-utils
            fluidsynth g++-mingw-w64-x86-64-posix wine64)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
