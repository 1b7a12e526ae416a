#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each, from the seed
# corpus kept in the repository. What a run finds stays in BUILD/corpus/<name>/, so a
# longer run goes on from it; a crash leaves its input in BUILD/artifacts/ and fails.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET}
here=$(cd "$(dirname "$0")" && pwd)

shopt -s nullglob
sources=("$here"/fuzz_*.cpp)
[ ${#sources[@]} -gt 0 ] || { echo "no fuzz targets in $here" >&2; exit 1; }
mkdir -p "$build/artifacts"
failed=()
for source in "${sources[@]}"; do
  target=$(basename "$source" .cpp)
  name=${target#fuzz_}
  binary="$build/fuzz/$target"
  seeds="$here/corpus/$name"
  [ -x "$binary" ] || { echo "$binary is not built" >&2; exit 1; }
  [ -d "$seeds" ] || { echo "no seed corpus $seeds" >&2; exit 1; }
  # The first corpus folder receives new inputs; the seed folder stays as committed.
  grown="$build/corpus/$name"
  mkdir -p "$grown"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build/artifacts/$name-")
  [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
  echo "== $target: $seconds s"
  if ! "$binary" "${options[@]}" "$grown" "$seeds" 2>"$build/$target.log"; then
    tail -n 60 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
