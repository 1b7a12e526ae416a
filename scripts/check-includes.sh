#!/usr/bin/env bash
# Checks the ladder of src/ that ladder.txt writes down: each folder includes only
# itself and the folders its line names, and includes every one of them (the line names
# the libraries the folder links, so the links stay those of the includes). A line names
# only folders on the lines above it. Reads every #include "..." line of the source
# tree, names each file whose include runs up or sideways and each named folder that
# nothing includes; exits 1 when there is one.
#   check-includes.sh [SOURCE_ROOT [LADDER_FILE]]   (src/ and ladder.txt of this clone)
# Files directly in SOURCE_ROOT (main.cpp) are the folder "main". A tree that holds only
# some of the folders (a test's fixture) is checked for those.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
root="${1:-$here/src}"
ladder="${2:-$here/ladder.txt}"

# The folders each folder may include, in the order of the ladder's lines.
declare -A uses=()
order=()
line_number=0
while IFS= read -r line; do
  line_number=$((line_number + 1))
  [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
  if ! [[ "$line" =~ ^([a-z_]+):([a-z_[:space:]]*)$ ]]; then
    echo "$ladder:$line_number: not a line \"folder: folders it uses\": $line" >&2
    exit 2
  fi
  folder="${BASH_REMATCH[1]}"
  read -ra named <<<"${BASH_REMATCH[2]}"
  if [[ -n "${uses[$folder]+set}" ]]; then
    echo "$ladder:$line_number: $folder has a line already" >&2
    exit 2
  fi
  for used in "${named[@]}"; do
    if [[ -z "${uses[$used]+set}" ]]; then
      echo "$ladder:$line_number: $folder names $used, which has no line above it" >&2
      exit 2
    fi
  done
  uses[$folder]="${named[*]}"
  order+=("$folder")
done <"$ladder"

bad=0
declare -A present=() included=()
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  if [[ "$relative" == */* ]]; then folder="${relative%%/*}"; else folder=main; fi
  if [[ -z "${uses[$folder]+set}" ]]; then
    echo "$relative: folder $folder/ has no place on the ladder" >&2
    bad=1
    continue
  fi
  present[$folder]=1
  line_number=0
  while IFS= read -r line; do
    line_number=$((line_number + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    include="${BASH_REMATCH[1]}"
    if [[ "$include" != */* ]]; then
      echo "$relative:$line_number: includes \"$include\" without its folder" >&2
      bad=1
      continue
    fi
    target="${include%%/*}"
    [[ "$target" == "$folder" ]] && continue
    if [[ " ${uses[$folder]} " != *" $target "* ]]; then
      echo "$relative:$line_number: $folder/ must not include $target/ (\"$include\")" >&2
      bad=1
    fi
    included["$folder $target"]=1
  done <"$file"
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

unused=0
for folder in "${order[@]}"; do
  [[ -n "${present[$folder]+set}" ]] || continue
  for used in ${uses[$folder]}; do
    if [[ -z "${included["$folder $used"]+set}" ]]; then
      echo "$folder/ links $used/ in $(basename "$ladder"), but none of its files includes it" >&2
      unused=1
    fi
  done
done

[[ $bad -eq 0 ]] || echo "includes that break the ladder of folders (see the list above)" >&2
[[ $unused -eq 0 ]] ||
  echo "links that no include uses: take them off their lines of $(basename "$ladder")" >&2
[[ $bad -eq 0 && $unused -eq 0 ]] || exit 1
echo "every include of $root follows the ladder of folders, and every link is used"
