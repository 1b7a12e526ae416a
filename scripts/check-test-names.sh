#!/usr/bin/env bash
# Checks that every test name ctest lists fits an 80-column line, so that each result
# of a test run stays on one line: names the longer ones and fails.
#   check-test-names.sh BUILD_DIR [LIMIT]   (LIMIT: 80 characters)
set -euo pipefail

build=${1:?usage: check-test-names.sh BUILD_DIR [LIMIT]}
limit=${2:-80}
listing=$(cd "$build" && ctest -N)
names=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$listing")
[ -n "$names" ] || { echo "FAIL: ctest -N in $build lists no test" >&2; exit 1; }
count=$(wc -l <<<"$names")
long=$(awk -v limit="$limit" 'length($0) > limit { print length($0) " characters: " $0 }' \
  <<<"$names")
if [ -n "$long" ]; then
  echo "$long"
  echo "FAIL: $(wc -l <<<"$long") of $count test names are longer than $limit characters"
  exit 1
fi
echo "all $count test names fit in $limit characters"
