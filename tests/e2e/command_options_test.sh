#!/usr/bin/env bash
# The options that need no terminal, run as a player or an operator runs them from a
# shell, stdin /dev/null: --setup from a build tree and from an installed layout
# (cmake --install into a fresh prefix), making missing parents, never overwriting or
# following what is there; --scores in a pipe; --check-files in a read-only directory,
# making no lock file and writing nothing, and waiting for a lock another process holds
# with one line on standard error; the short options; unknown options and two
# configuration files refused.
set -euo pipefail
: "${KUBOLAN:?KUBOLAN must name the program}"
HERE=$(cd "$(dirname "$0")" && pwd)
DATA=${KUBO_DATA:-$HERE/../../data}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kubo-options.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
exec </dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program: run OUT_FILE ERR_FILE ARGUMENTS...; sets $status.
run() {
  local out=$1 err=$2
  shift 2
  set +e
  "$@" >"$out" 2>"$err"
  status=$?
  set -e
}

shipped_copies() {
  for f in KUBOLAN.CFG KUBOLAN.INS KUBOLAN.KEY; do
    cmp -s "$DATA/$f" "$1/$f" || fail "$1/$f is not the shipped $f"
  done
}

# --setup from the build tree: the files come from the checkout's data/.
cd "$WORK"
run out err "$KUBOLAN" --setup "new dir"
[ "$status" = 0 ] || fail "--setup: status $status: $(cat err)"
shipped_copies "$WORK/new dir"
grep -qxF "  cd 'new dir' && $KUBOLAN KUBOLAN.CFG" out || fail "no start command: $(cat out)"
[ "$(ls -A "new dir" | wc -l)" = 3 ] || fail "more than the three files: $(ls -A "new dir")"

# The player's own files stay, and a link is neither followed nor replaced.
mkdir mine
printf 'ME/99\r\n' >mine/KUBOLAN.CFG
echo outside >target
ln -s "$WORK/target" mine/KUBOLAN.KEY
ln -s "$WORK/nowhere" mine/KUBOLAN.INS
run out err "$KUBOLAN" --setup mine
[ "$status" = 0 ] || fail "--setup on a set-up directory: status $status"
[ "$(cat mine/KUBOLAN.CFG)" = $'ME/99\r' ] || fail "the player's configuration was overwritten"
[ "$(cat target)" = outside ] || fail "--setup wrote through a link"
[ -L mine/KUBOLAN.KEY ] && [ -L mine/KUBOLAN.INS ] || fail "a link was replaced"
[ ! -e nowhere ] || fail "--setup created the target of a dangling link"
[ "$(grep -c '^kept ' out)" = 3 ] || fail "not every file reported as kept: $(cat out)"
[ "$(ls -A mine | wc -l)" = 3 ] || fail "temporary files left: $(ls -A mine)"

# Missing parents are made as mkdir -p makes them; the first one that cannot be made
# is named.
run out err "$KUBOLAN" --setup "$WORK/games/new/dir"
[ "$status" = 0 ] || fail "--setup under missing parents: status $status: $(cat err)"
shipped_copies "$WORK/games/new/dir"
echo plain >afile
run out err "$KUBOLAN" --setup "$WORK/afile/new/dir"
[ "$status" = 1 ] || fail "--setup through a file: status $status"
[ "$(cat err)" = "kubolan: Path/File access error: $WORK/afile: not a directory" ] ||
  fail "--setup through a file: $(cat err)"
[ "$(cat afile)" = plain ] && [ ! -s out ] || fail "--setup through a file changed something"
# A dangling link is not a missing parent: its target is not made.
ln -s "$WORK/gone" dangling
run out err "$KUBOLAN" --setup dangling/dir
[ "$status" = 1 ] && [ "$(cat err)" = "kubolan: Path/File access error: dangling: a link, not followed" ] ||
  fail "--setup through a dangling link: status $status, $(cat err)"
[ ! -e gone ] || fail "--setup made the target of a dangling link"

# An installed layout under a prefix of its own finds its files from its own path.
build_tree=$(dirname "$KUBOLAN")
cmake --install "$build_tree" --prefix "$WORK/prefix" >/dev/null
[ -x "$WORK/prefix/games/kubolan" ] || fail "cmake --install: no games/kubolan"
cmp -s <(gzip -dc "$WORK/prefix/share/man/man6/kubolan.6.gz") "$HERE/../../man/kubolan.6" ||
  fail "cmake --install: no man6/kubolan.6.gz of the manual page"
run out err "$WORK/prefix/games/kubolan" --setup installed
[ "$status" = 0 ] || fail "installed --setup: status $status: $(cat err)"
shipped_copies installed
cmp -s "$DATA/KUBOLAN.KEY" "$WORK/prefix/share/games/kubolandia/KUBOLAN.KEY" ||
  fail "cmake --install: no share/games/kubolandia"

# A program with its files nowhere beside it says so.
mkdir elsewhere
cp "$KUBOLAN" elsewhere/kubolan
run out err elsewhere/kubolan --setup lost
[ "$status" = 1 ] && grep -q 'shipped files' err || fail "lost program: $status $(cat err)"
[ ! -e lost ] || fail "a lost program made the directory"

# --scores in a pipe, without a terminal.
cd "$WORK/new dir"
{
  printf '%-30s, 1250 \r\n' ALICE
  for _ in $(seq 49); do printf '%s, 0 \r\n' ..............................; done
} >KUBOLAN.SCO
[ "$("$KUBOLAN" --scores | cat)" = " 1  ALICE  1250" ] || fail "--scores in a pipe"
[ "$("$KUBOLAN" -s)" = " 1  ALICE  1250" ] || fail "-s"

# --check-files as an operator runs it, on a directory the check cannot write: as
# another user where the tests run as root (root may write anywhere), with the
# directory and its files read-only either way. Nothing is made or changed, the lock
# file least of all; a damaged file is named with its line, with status 1.
cd "$WORK"
as_reader=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null &&
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$KUBOLAN" -V >/dev/null 2>&1; then
  as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$WORK"
fi
run out err "$KUBOLAN" --setup checked
[ "$status" = 0 ] || fail "--setup for --check-files: status $status"
read_only() { chmod 444 checked/*; chmod 555 checked; }
writable() { chmod 755 checked; chmod 644 checked/*; }
read_only
before=$(ls -lA --time-style=full-iso checked)
run out err "${as_reader[@]}" "$KUBOLAN" --check-files checked
[ "$status" = 0 ] && [ ! -s err ] || fail "--check-files on a fresh directory: status $status, $(cat err)"
grep -qx 'KUBOLAN.LCK   note: missing; the first game to change a file creates it' out &&
  grep -qx 'KUBOLAN.CFG   ok: 2 players, upload file 1234.UPL' out &&
  grep -qx 'KUBOLAN.SCO   note: missing; the first sign-in creates it' out &&
  [ "$(tail -1 out)" = "7 files: 3 ok, 4 with notes, 0 damaged" ] ||
  fail "--check-files on a fresh directory: $(cat out)"
[ "$(ls -lA --time-style=full-iso checked)" = "$before" ] ||
  fail "--check-files changed the directory: $(ls -A checked)"

# With a lock file and a high-score file cut short, checked from inside the directory.
writable
: >checked/KUBOLAN.LCK
printf '%-30s, 1250 
' ALICE >checked/KUBOLAN.SCO
read_only
before=$(ls -lA --time-style=full-iso checked)
set +e
(cd checked && "${as_reader[@]}" "$KUBOLAN" --check-files >../out 2>../err)
status=$?
set -e
[ "$status" = 1 ] || fail "--check-files on a damaged directory: status $status, $(cat err)"
grep -qx 'KUBOLAN.LCK   ok: held while the files were read' out &&
  grep -qx 'KUBOLAN.SCO   damaged: line 2: the file ends early (error 62)' out ||
  fail "--check-files on a damaged directory: $(cat out)"
[ "$(ls -lA --time-style=full-iso checked)" = "$before" ] ||
  fail "--check-files changed the damaged directory: $(ls -A checked)"

# A lock another process holds for three seconds: the check says once on standard
# error that it waits, then lists the files as before.
if command -v flock >/dev/null; then
  held="$WORK/lock-held"
  flock -x checked/KUBOLAN.LCK -c "touch '$held'; sleep 3" &
  holder=$!
  for _ in $(seq 100); do
    [ -e "$held" ] && break
    sleep 0.05
  done
  [ -e "$held" ] || fail "flock did not take the lock for --check-files"
  set +e
  (cd checked && "${as_reader[@]}" "$KUBOLAN" --check-files >../waited 2>../err)
  status=$?
  set -e
  wait "$holder"
  [ "$status" = 1 ] && cmp -s out waited ||
    fail "--check-files after a wait: status $status, $(cat waited)"
  [ "$(cat err)" = "kubolan: waiting for another game to finish with the files..." ] ||
    fail "--check-files did not say it waits: $(cat err)"
fi
writable

# Short options; two configuration files and unknown options: refused before anything
# is drawn, with one line naming the fault and one pointing to --help, status 2.
[ "$("$KUBOLAN" -V)" = "$("$KUBOLAN" --version)" ] || fail "-V"
[ "$("$KUBOLAN" -h)" = "$("$KUBOLAN" --help)" ] || fail "-h"
[ "$("$KUBOLAN" --help | head -1)" = \
  "KUBOLANDIA: a dice game for one player on an 80x25 text console." ] ||
  fail "--help does not print the usage text"
try_help="Try 'kubolan --help' for more information."
while IFS='|' read -r arguments complaint; do
  read -ra words <<<"$arguments"
  run out err "$KUBOLAN" "${words[@]}"
  [ "$status" = 2 ] || fail "$arguments: status $status"
  [ ! -s out ] || fail "$arguments: output $(cat out)"
  diff err <(printf 'kubolan: %s\n%s\n' "$complaint" "$try_help") >/dev/null ||
    fail "$arguments: $(cat err)"
done <<'EOF'
KUBOLAN.CFG OTHER.CFG|the game takes one configuration file
-v|unknown option -v
-x KUBOLAN.CFG|unknown option -x
-S|unknown option -S
-hV|unknown option -hV
--bogus|unknown option --bogus
EOF
# On a terminal too, nothing is drawn: the complaint and the pointer are all there is.
if command -v script >/dev/null; then
  set +e
  script -qec "'$KUBOLAN' KUBOLAN.CFG OTHER.CFG" /dev/null | tr -d '\r' >tty_out
  status=${PIPESTATUS[0]}
  set -e
  [ "$status" = 2 ] || fail "two configuration files on a terminal: status $status"
  ! grep -q $'\e' tty_out || fail "two configuration files on a terminal: escape sequences sent"
  diff tty_out <(printf 'kubolan: the game takes one configuration file\n%s\n' "$try_help") \
    >/dev/null || fail "two configuration files on a terminal: $(head -3 tty_out)"
  # A lone "-", or a name holding a dot or a slash, is a configuration file; after "--"
  # any name is: the game starts and reports the missing file.
  for arguments in - -x.cfg -games/A.CFG '-- -v'; do
    set +e
    script -qec "'$KUBOLAN' $arguments" /dev/null | tr -d '\r' >tty_out
    status=${PIPESTATUS[0]}
    set -e
    [ "$status" = 1 ] && grep -q "File not found (error 53 at LINE 999)" tty_out &&
      grep -qF -- "${arguments#-- }: No such file or directory" tty_out ||
      fail "$arguments: not read as a configuration file: status $status, $(head -3 tty_out)"
  done
fi
echo "command options: all checks passed"
