#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each, from the seed
# corpus kept in the repository, several targets at once (FUZZ_PARALLEL, by default the
# number of processors, at most 8). What a run finds stays in BUILD/corpus/<name>/, so a
# longer run goes on from it; a crash, hang or sanitizer report leaves its input in
# BUILD/artifacts/ and fails the run.
# FUZZ_RUNS bounds each target by a number of inputs as well, and FUZZ_SEED fixes the
# random seed: together they make a run from a fresh build the same every time, which
# is what CI wants (a longer exploration is `make fuzz`).
# Usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET}
seconds=${2:?usage: run-fuzzers.sh BUILD_DIR SECONDS_PER_TARGET}
here=$(cd "$(dirname "$0")" && pwd)
cpus=$(nproc)
parallel=${FUZZ_PARALLEL:-$((cpus < 8 ? cpus : 8))}

shopt -s nullglob
sources=("$here"/fuzz_*.cpp)
[ ${#sources[@]} -gt 0 ] || { echo "no fuzz targets in $here" >&2; exit 1; }
mkdir -p "$build/artifacts"

# Runs one target; its output goes to BUILD/<target>.log.
run_target() {
  local target=$1 name=${1#fuzz_}
  local binary="$build/fuzz/$target" seeds="$here/corpus/$name" grown="$build/corpus/$name"
  mkdir -p "$grown"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                 -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-")
  [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")
  [ -n "${FUZZ_SEED:-}" ] && options+=(-seed="$FUZZ_SEED")
  # The first corpus folder receives new inputs; the seed folder stays as committed.
  "$binary" "${options[@]}" "$grown" "$seeds" >"$build/$target.log" 2>&1
}

targets=()
for source in "${sources[@]}"; do
  target=$(basename "$source" .cpp)
  [ -x "$build/fuzz/$target" ] || { echo "$build/fuzz/$target is not built" >&2; exit 1; }
  [ -d "$here/corpus/${target#fuzz_}" ] || {
    echo "no seed corpus $here/corpus/${target#fuzz_}" >&2
    exit 1
  }
  targets+=("$target")
done

declare -A pids
for target in "${targets[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "== $target: $seconds s"
  run_target "$target" &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    echo "== $target passed: $(grep -E '^stat::number_of_executed_units' "$build/$target.log" |
      awk '{ print $2 }') inputs"
  else
    echo "== $target FAILED; the end of $build/$target.log:" >&2
    tail -n 60 "$build/$target.log" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
