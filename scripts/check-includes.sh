#!/usr/bin/env bash
# Checks the ladder of src/: each folder includes only itself and the folders below it
#   console < rules < files, board < context < turn < flow < main.cpp
# where files/ and board/ stand side by side and neither includes the other. Reads
# every #include "..." line of src/ and names each file whose include runs upward or
# sideways; exits 1 when there is one. Usage: check-includes.sh [source root]
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"

# The folders each folder may include, itself among them.
declare -A allowed=(
  [console]="console"
  [rules]="rules console"
  [files]="files rules console"
  [board]="board rules console"
  [context]="context files board rules console"
  [turn]="turn context files board rules console"
  [flow]="flow turn context files board rules console"
  [main]="flow turn context files board rules console"
)

bad=0
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  if [[ "$relative" == */* ]]; then folder="${relative%%/*}"; else folder=main; fi
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "$relative: folder $folder/ has no place on the ladder" >&2
    bad=1
    continue
  fi
  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    included="${BASH_REMATCH[1]}"
    if [[ "$included" != */* ]]; then
      echo "$relative:$line_number: includes \"$included\" without its folder" >&2
      bad=1
      continue
    fi
    target="${included%%/*}"
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$relative:$line_number: $folder/ must not include $target/ (\"$included\")" >&2
      bad=1
    fi
  done <"$file"
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ $bad -ne 0 ]]; then
  echo "includes that break the ladder of folders (see the list above)" >&2
  exit 1
fi
echo "every include of $root follows the ladder of folders"
