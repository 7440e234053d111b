#!/usr/bin/env bash
# The release's web zip holds the page's folder as built, byte for byte,
# under one folder named after the release, with index.html at its top.
# usage: web_zip_test.sh DIST_FOLDER SITE_FOLDER
set -euo pipefail
dist=$(realpath "$1")
site=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "web zip: $*" >&2
  exit 1
}

zip=$(compgen -G "$dist/woolblast-*-web.zip") || fail "no web zip in $dist"
unzip -q "$zip" -d "$scratch"
top=$(ls "$scratch")
[[ $top == "$(basename "$zip" .zip)" ]] || fail "the zip's top folder is '$top'"
[[ -f $scratch/$top/index.html ]] || fail "no index.html at the top of the zip's folder"
diff -r "$site" "$scratch/$top" >"$scratch/diff" || fail "the zip's folder differs from $site: $(head -n 5 "$scratch/diff")"
echo "web zip: the page's folder as built, $(find "$scratch/$top" -type f | wc -l) files"
