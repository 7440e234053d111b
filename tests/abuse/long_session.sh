#!/usr/bin/env bash
# One hour of game time (72,000 frames) of random play on the headless
# backend under the sanitizers, the game's invariants looked at after every
# frame; prints the session's figures and the heap in use after the first
# run and at the end. Not part of ./test.sh (it takes a while); run it by
# hand: tests/abuse/long_session.sh [build folder] [seed] [frames]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-asan}
seed=${2:-1}
frames=${3:-72000}
if [[ ! -x $build/woolblast_headless ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWOOLBLAST_SANITIZE=ON >/dev/null
  cmake --build "$build" -j 4 --target woolblast_headless
fi
start=$(date +%s)
status=0
"$build/woolblast_headless" random "$seed" "$frames" || status=$?
echo "took $(( $(date +%s) - start )) s of real time; exit status $status"
exit "$status"
