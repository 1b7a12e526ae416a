#!/usr/bin/env bash
# Checks the Debian package as a player gets it. First, without root: lintian at its
# default level must report no error and no warning, and the packaged binary must be
# stripped. Then, as root only: installs it with dpkg -i, runs the installed
# /usr/games/kubolan by its full path (--version, --setup on a new directory, then
# the game in tmux from that directory up to its title screen) and removes the
# package again, also when a check fails; as another user it says that part is
# skipped. A kubolandia package installed before the check is replaced by this build
# and left installed.
#   check-package.sh [BUILD_DIR]   (the directory `make package` built the .deb in)
set -euo pipefail

build=${1:-build-package}
program=/usr/games/kubolan

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

deb=$(ls -t "$build"/kubolandia_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no kubolandia_*.deb in $build (run make package)"

# lintian warns when it runs as root; that line is no finding about the package.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian reports errors or warnings for $deb"
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/kubo-unpacked.XXXXXX")
dpkg-deb -x "$deb" "$unpacked"
binary_type=$(file -b "$unpacked/usr/games/kubolan")
rm -rf "$unpacked"
case $binary_type in
  *debug_info* | *"not stripped"*) fail "the packaged binary is not stripped: $binary_type" ;;
  *stripped*) ;;
  *) fail "the packaged binary: $binary_type" ;;
esac
echo "lintian: no error or warning; the packaged binary is stripped"

if [ "$(id -u)" -ne 0 ]; then
  echo "package install check skipped: installing a package needs root (CI runs it as root)"
  exit 0
fi

installed_before=0
if dpkg-query -W -f='${Status}' kubolandia 2>/dev/null | grep -q 'install ok installed'; then
  installed_before=1
  echo "kubolandia was installed already: it is replaced by $deb and left installed"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kubo-package.XXXXXX")
socket="kubo-package-$$"
cleanup() {
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  if [ "$installed_before" = 0 ]; then
    dpkg -r kubolandia >/dev/null 2>&1 || echo "FAIL: dpkg -r kubolandia failed" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

dpkg -i "$deb" >/dev/null || fail "dpkg -i $deb"
[ -x "$program" ] || fail "no $program after dpkg -i"
[ -f /usr/share/man/man6/kubolan.6.gz ] || fail "no manual page in section 6"
[ -f /usr/share/doc/kubolandia/copyright ] || fail "no copyright file"
[ -f /usr/share/doc/kubolandia/changelog.gz ] || fail "no changelog"

version=$("$program" --version) || fail "$program --version failed"
[ "$version" = "KUBOLANDIA 1.7" ] || fail "$program --version printed '$version'"

game="$work/game"
setup=$(cd "$work" && "$program" --setup "$game") || fail "--setup failed: $setup"
for f in KUBOLAN.CFG KUBOLAN.INS KUBOLAN.KEY; do
  cmp -s "/usr/share/games/kubolandia/$f" "$game/$f" || fail "--setup did not copy $f"
done
grep -qxF "  cd $game && $program KUBOLAN.CFG" <<<"$setup" ||
  fail "--setup did not print the command to start the game: $setup"

# The game from that directory, in tmux, up to its title screen; X leaves it. The exit
# status goes to a file: tmux can lose a pane's status when the pane's output ends
# before the process is reaped.
printf 'set -g remain-on-exit on\nset -g status off\nset -g default-terminal tmux-256color\n' \
  >"$work/tmux.conf"
LC_ALL=C.UTF-8 tmux -L "$socket" -f "$work/tmux.conf" new-session -d -x 80 -y 25 -s g \
  -c "$game" env TERM=tmux-256color LC_ALL=C.UTF-8 \
  bash -c '"$1" KUBOLAN.CFG; echo $? >"$2.new" && mv "$2.new" "$2"' game "$program" \
  "$work/status" </dev/null
screen=""
for _ in $(seq 200); do
  screen=$(tmux -L "$socket" capture-pane -p -t g 2>/dev/null || true)
  grep -q 'K U B O   L A N D I A' <<<"$screen" && grep -q 'RETURN' <<<"$screen" && break
  sleep 0.05
done
grep -q 'K U B O   L A N D I A' <<<"$screen" || fail "no title screen: $screen"
grep -q 'Version      Release Date      Author' <<<"$screen" || fail "title screen: $screen"
tmux -L "$socket" send-keys -t g X
for _ in $(seq 400); do
  [ -e "$work/status" ] && break
  sleep 0.05
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] ||
  fail "the game did not end with status 0 after X: $(cat "$work/status" 2>/dev/null)" \
    "$(tmux -L "$socket" capture-pane -p -t g)"
echo "package check passed: $deb"
