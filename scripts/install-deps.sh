#!/usr/bin/env bash
# Installs the Debian packages that one kind of work needs, and no others:
#   install-deps.sh [PROFILE]
#   play           the game (make, make play): a compiler, CMake, Ninja, make,
#                  pkg-config, the terminfo library and the terminfo entries
#   serve          the game and the browser front's server (make serve, make bench-web):
#                  Node.js, npm, python3 for node-gyp, which builds node-pty; then
#                  web/'s npm packages less the browser tests' (npm ci --omit=dev)
#   package        the game and the Debian package tools (make package)
#   package-check  those, lintian, and tmux to run the installed game
#   fuzz           the game and clang with its fuzzing and sanitizer runtime
#   bench          the game, Google Benchmark, tmux and python3 for the replay of the
#                  frames, time for the peak memory, Node.js and all of web/'s npm packages
#   test           everything make test runs (the default): clang-format, GoogleTest,
#                  tmux, python3 and procps for the end-to-end scenarios, chromium, Node.js
#                  and all of web/'s npm packages for the browser tests, and fuzz's
# As root it installs what is missing; otherwise it names the missing packages and
# fails. web/'s npm packages are installed from the committed lock file, again only when
# the lock file or the Node.js version changed since the last time, or when the browser
# tests' packages are wanted and the last time left them out.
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

profile=${1:-test}
play=(g++ cmake ninja-build make pkg-config libncurses-dev ncurses-term)
fuzz=(clang libclang-rt-dev)
web=none
case "$profile" in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" dpkg-dev file) ;;
  package-check) packages=("${play[@]}" dpkg-dev file lintian tmux) ;;
  fuzz) packages=("${play[@]}" "${fuzz[@]}") ;;
  serve)
    # shellcheck disable=SC2207
    packages=("${play[@]}" python3 $(node_packages))
    web=runtime
    ;;
  bench)
    # shellcheck disable=SC2207
    packages=("${play[@]}" libbenchmark-dev tmux python3 time $(node_packages))
    web=all
    ;;
  test)
    # shellcheck disable=SC2207
    packages=("${play[@]}" clang-format libgtest-dev tmux python3 procps chromium
              "${fuzz[@]}" $(node_packages))
    web=all
    ;;
  *)
    echo "usage: install-deps.sh [play|serve|package|package-check|fuzz|bench|test]" >&2
    exit 2
    ;;
esac

# The npm packages of web/, built for this Node.js (node-pty compiles against its
# headers, which node-gyp is pointed at where the system has them, as it has no network
# to fetch them): `runtime` the server's, `all` the browser tests' as well. The stamp
# says which were installed, for which lock file and Node.js.
web_modules() {
  local wanted=$1 lock=$here/web/package-lock.json stamp=$here/web/node_modules/.kubo-installed
  local base have
  base="$(sha256sum "$lock" | cut -d' ' -f1) node $(node --version)"
  have=$(cat "$stamp" 2>/dev/null || true)
  [ "$have" = "$base all" ] && return 0
  [ "$wanted" = runtime ] && [ "$have" = "$base runtime" ] && return 0
  if [ -z "${npm_config_nodedir:-}" ] && [ -f /usr/include/node/node.h ]; then
    export npm_config_nodedir=/usr
  fi
  local install=(npm ci)
  [ "$wanted" = runtime ] && install+=(--omit=dev)
  echo "Installing the browser front's npm packages (${install[*]} in web/)"
  (cd "$here/web" && "${install[@]}" --no-audit --no-fund --loglevel=error)
  echo "$base $wanted" >"$stamp.new"
  mv "$stamp.new" "$stamp"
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

if [ "$web" != none ]; then
  web_modules "$web"
  # The server runs on Node.js 18; playwright-core, which drives chromium in the
  # browser tests, wants 20 or later.
  if [ "$profile" = test ] &&
    ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 20 ? 0 : 1)'; then
    echo "Note: the browser tests need Node.js 20 or later (playwright-core); this is $(node --version)" >&2
  fi
fi
