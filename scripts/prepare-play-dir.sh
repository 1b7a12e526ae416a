#!/usr/bin/env bash
# Makes a game directory holding the shipped configuration, instructions and key file,
# copying only those that are missing so a player's own files and scores stay; a name
# taken by a link (even a dangling one) is left alone, never written through.
set -euo pipefail
dir=${1:?usage: prepare-play-dir.sh DIRECTORY}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir"
for f in "$here"/data/KUBOLAN.*; do
  name=$(basename "$f")
  [ -e "$dir/$name" ] || [ -L "$dir/$name" ] || cp "$f" "$dir/$name"
done
