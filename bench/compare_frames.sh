#!/usr/bin/env bash
# Compares the bytes of every frame of the benchmark's games, on tmux-256color and
# xterm-256color, between the renderer of this tree and that of another commit: both
# render the same frames (the game as sent, and the game cut after every step, kept by
# `make bench` with KUBO_BENCH_FRAMES_DIR), each built with bench/frame_bytes. Prints
# every frame whose bytes differ, then how many are equal, smaller and larger.
#
# Usage: bench/compare_frames.sh FRAMES_DIR [BASE_COMMIT]   (default 12ff23e)
# Exit status 1 when any frame is larger than at the base.
set -euo pipefail
frames=${1:?usage: compare_frames.sh FRAMES_DIR [BASE_COMMIT]}
base=${2:-12ff23e}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The renderer's sources of a tree (those an older tree lacks are left out).
build() {
  local tree=$1 out=$2 sources=() name
  for name in renderer cursor_moves terminfo_caps bottom_right_cell cp437 screen pen_writer \
    glyph_table run_writer frame_painter nearest_first clear_choice frame_floor shown_model; do
    [ -f "$tree/src/terminal/$name.cpp" ] && sources+=("$tree/src/terminal/$name.cpp")
  done
  g++ -std=c++20 -O2 -I"$tree/src" "$here/bench/frame_bytes/frame_bytes.cpp" "${sources[@]}" \
    -ltinfo -o "$out"
}

mkdir "$work/base"
git -C "$here" archive "$base" src | tar -x -C "$work/base"
build "$work/base" "$work/frame_bytes_base"
build "$here" "$work/frame_bytes_now"

# The screens are the same in the files of both types: those of one will do.
files=("$frames/frames-tmux-256color.txt" "$frames/steps-tmux-256color.txt")
for type in tmux-256color xterm-256color; do
  for file in "${files[@]}"; do
    paste -d' ' <("$work/frame_bytes_base" "$type" "$file") <("$work/frame_bytes_now" "$type" "$file") |
      awk -v type="$type" '{ print type, $1, $2, $3, $6 }'
  done
done | awk '
  { name = $2; sub(".*/", "", name) }
  $5 == $4 { equal++ }
  $5 < $4 { smaller++; saved += $4 - $5; printf "smaller %s %s frame %d: %d -> %d\n", $1, name, $3, $4, $5 }
  $5 > $4 { larger++; printf "LARGER %s %s frame %d: %d -> %d\n", $1, name, $3, $4, $5 }
  { before += $4; after += $5 }
  END {
    printf "frames: %d equal, %d smaller, %d larger; bytes %d at the base, %d now\n",
      equal, smaller, larger, before, after
    exit larger > 0
  }'
