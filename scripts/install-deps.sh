#!/usr/bin/env bash
# Installs the Debian packages a build needs: install-deps.sh [PROFILE], where PROFILE
# is `play` (the game alone: compiler, CMake, Ninja, pkg-config, the terminfo library
# and the terminfo entries), `package` (the game and the Debian package tools),
# `package-check` (those, lintian, and tmux to run the installed game) or
# `test` (everything: the format check, the tests, sanitizers, fuzzing and benchmarks;
# the default).
# As root it installs what is missing; otherwise it names the missing packages and
# fails.
set -euo pipefail

play=(g++ cmake ninja-build make pkg-config libncurses-dev ncurses-term)
case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" dpkg-dev file) ;;
  package-check) packages=("${play[@]}" dpkg-dev file lintian tmux) ;;
  test)
    packages=("${play[@]}" clang clang-format googletest libgtest-dev libgmock-dev
              libbenchmark-dev tmux libclang-rt-14-dev time python3-minimal)
    ;;
  *)
    echo "usage: install-deps.sh [play|package|package-check|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "KUBOLANDIA needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
