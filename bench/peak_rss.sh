#!/usr/bin/env bash
# The peak memory of the real binary during one game: kubolan runs under
# /usr/bin/time -v on a pseudo-terminal (script(1)), its keys read from a file:
# Enter at the title, a name, 39 turns that each score the first roll in the next
# open box, then "N" to the top-players offer and "N" to another game.
# Usage: bench/peak_rss.sh path/to/kubolan
set -euo pipefail
binary=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kubo-rss.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root"/data/KUBOLAN.CFG "$root"/data/KUBOLAN.KEY "$root"/data/KUBOLAN.INS "$work"/

# Keys from a file are read one at a time as the game needs them, and none is dropped.
{
  printf '\rBENCH\r'
  for game in 1 2 3; do
    for category in 1 2 3 4 5 6 7 8 9 A B C D; do printf 'P%s%s' "$category" "$game"; done
  done
  printf 'NN'
} >"$work/keys"

cd "$work"
status=0
TERM=tmux-256color LC_ALL=C.UTF-8 script -qec \
  "/usr/bin/time -v -o '$work/time' '$binary' KUBOLAN.CFG <'$work/keys'" /dev/null \
  </dev/null >"$work/screen" || status=$?
if [ "$status" -ne 0 ]; then
  echo "peak_rss.sh: the game ended with status $status" >&2
  exit 1
fi
if ! grep -q "THE GAME IS OVER" "$work/screen"; then
  echo "peak_rss.sh: the game did not reach its end" >&2
  exit 1
fi
kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
echo "peak_rss_kib: $kib KiB (no goal)"
