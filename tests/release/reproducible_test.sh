#!/usr/bin/env bash
# The release command run again on the same commit gives the same files:
# dist/SHA256SUMS of the run before and of this one are equal.
set -euo pipefail
cd "$(dirname "$0")/../.."
before=$(cat dist/SHA256SUMS)
tools/release.sh >/dev/null
after=$(cat dist/SHA256SUMS)
if [[ $before != "$after" ]]; then
  echo "reproducible release: the second run's files differ:" >&2
  diff <(echo "$before") <(echo "$after") >&2
  exit 1
fi
echo "reproducible release: a second run gives the same $(wc -l <<<"$after") files"
