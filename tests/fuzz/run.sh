#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer, everything under the
# address and undefined-behaviour sanitizers, and runs each from its seeds
# for a while (WOOLBLAST_FUZZ_SECONDS, 20 by default). Fails on any crash,
# leaving the input that caused it in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${WOOLBLAST_FUZZ_SECONDS:-20}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DWOOLBLAST_FUZZ=ON -DWOOLBLAST_TESTS=ON -DWOOLBLAST_WERROR=ON >/dev/null
cmake --build build-fuzz --target wb_fuzz_targets -j "$jobs"

# Absolute paths: a target may change its working directory (the settings
# target reads its file from a folder of its own).
out=$PWD/build-fuzz
mkdir -p "$out/artifacts"
while read -r name seeds built; do
  work=$out/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  inputs=("$work" "$built")
  [[ -d $seeds ]] && inputs+=("$seeds")
  log=$out/artifacts/$name.log
  if ! "$out/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/artifacts/$name-" -print_final_stats=1 "${inputs[@]}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz target $name failed; its log is $log" >&2
    exit 1
  fi
  grep -E '^(Done|stat::(number_of_executed_units|new_units_added))' "$log" || true
done < "$out/tests/fuzz/targets.txt"
