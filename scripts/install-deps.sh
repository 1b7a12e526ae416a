#!/usr/bin/env bash
# Installs the Debian packages a build needs: install-deps.sh [PROFILE], where PROFILE
# is `play` (the game alone: compiler, CMake, Ninja, pkg-config, the terminfo library
# and the terminfo entries), `package` (the game and the Debian package tools),
# `package-check` (those, lintian, and tmux to run the installed game), `serve` (the
# game and the browser front's server: Node.js, npm, and python3 for node-gyp, which
# builds node-pty) or `test` (everything: the format check, the tests, the browser
# tests in Debian's chromium, sanitizers, fuzzing and benchmarks; the default).
# As root it installs what is missing; otherwise it names the missing packages and
# fails. For `serve` and `test` it then installs the browser front's npm packages in
# web/ (npm ci, from the committed lock file), again only when the lock file or the
# Node.js version changed since the last time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Node.js: the one on the machine when it is at least 18 and has npm beside it (it is
# kept as it is, whoever installed it), otherwise Debian's nodejs and npm.
node_packages() {
  if command -v node >/dev/null && command -v npm >/dev/null &&
    node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
    return
  fi
  echo nodejs npm
}

play=(g++ cmake ninja-build make pkg-config libncurses-dev ncurses-term)
web=false
case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" dpkg-dev file) ;;
  package-check) packages=("${play[@]}" dpkg-dev file lintian tmux) ;;
  serve)
    # shellcheck disable=SC2207
    packages=("${play[@]}" python3 $(node_packages))
    web=true
    ;;
  test)
    # shellcheck disable=SC2207
    packages=("${play[@]}" clang clang-format googletest libgtest-dev libgmock-dev
              libbenchmark-dev tmux libclang-rt-14-dev time python3-minimal python3
              chromium $(node_packages))
    web=true
    ;;
  *)
    echo "usage: install-deps.sh [play|package|package-check|serve|test]" >&2
    exit 2
    ;;
esac

# The npm packages of web/, built for this Node.js (node-pty compiles against its
# headers, which node-gyp is pointed at where the system has them, as it has no network
# to fetch them).
web_modules() {
  local lock=$here/web/package-lock.json stamp=$here/web/node_modules/.kubo-installed want
  want="$(sha256sum "$lock" | cut -d' ' -f1) node $(node --version)"
  [ "$(cat "$stamp" 2>/dev/null)" = "$want" ] && return 0
  if [ -z "${npm_config_nodedir:-}" ] && [ -f /usr/include/node/node.h ]; then
    export npm_config_nodedir=/usr
  fi
  echo "Installing the browser front's npm packages (npm ci in web/)"
  (cd "$here/web" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$want" >"$stamp"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "KUBOLANDIA needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

if [ "$web" = true ]; then
  web_modules
  # The server runs on Node.js 18; playwright-core, which drives chromium in the
  # browser tests, wants 20 or later.
  if [ "${1:-test}" = test ] &&
    ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 20 ? 0 : 1)'; then
    echo "Note: the browser tests need Node.js 20 or later (playwright-core); this is $(node --version)" >&2
  fi
fi
