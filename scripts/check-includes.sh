#!/usr/bin/env bash
# Checks the ladder of src/: each folder includes only itself and the folders below it
#   core < terminal, rules < files, board < turn < flow, commands < main.cpp
# where folders on one rung stand side by side and neither includes the other, files/
# needs nothing of terminal/, and a command, beside flow/, needs nothing of turn/ or
# flow/. Reads
# every #include "..." line of src/ and names each file whose include runs upward or
# sideways; exits 1 when there is one. Usage: check-includes.sh [source root]
set -euo pipefail
root="${1:-$(dirname "$0")/../src}"

# The folders each folder may include, itself among them.
declare -A allowed=(
  [core]="core"
  [terminal]="terminal core"
  [rules]="rules core"
  [files]="files rules core"
  [board]="board terminal rules core"
  [turn]="turn files board terminal rules core"
  [flow]="flow turn files board terminal rules core"
  [commands]="commands files board terminal rules core"
  [main]="flow commands turn files board terminal rules core"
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
