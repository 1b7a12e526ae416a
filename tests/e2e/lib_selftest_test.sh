#!/usr/bin/env bash
# Checks the end-to-end library itself with shell commands in place of the game: text,
# colours, keys, exit status, signals, stop and continue, resizing, that the terminal
# hygiene check passes a clean terminal and catches each way of leaving it unclean, and
# that a scenario removes its tmux socket on every way out.
source "$(dirname "$0")/lib.sh"

# Expects a command to fail: expect_failure DESCRIPTION COMMAND [ARGUMENTS...].
expect_failure() {
  local what=$1
  shift
  if "$@" 2>"$E2E_WORK/expected-failure.txt"; then
    fail "$what: the check passed"
    return 1
  fi
}

echo "== text and colours, 16 colours"
start_command tmux-256color C.UTF-8 bash -c '
  printf "\033[31;40mRED\033[0m \033[93;44mYELLOW ON BLUE\033[0m\n"
  printf "\033[5;37;40m BLINK \033[0;7;30;47mREVERSE\033[0m\n"
  printf "\342\226\210\342\226\240 after the block\n"
  printf "\033[36;40m%s\033[0m\n" "CYAN ACROSS THE LINE END" 
  printf "READY"
  read -r -s -n 1 key
  printf "\ngot:%s\n" "$key"
  exit 3'
wait_for '^READY$'
expect_row 1 'RED YELLOW ON BLUE'
expect_row 2 ' BLINK REVERSE'
expect_row 3 '█■ after the block'
expect_colours 1 1 3 4 0          # ANSI red is PC red, 4
expect_colours 1 4 4 d d          # the blank after the reset: default colours
expect_colours 1 5 18 14 1        # bright yellow (93) on blue (44)
expect_colours 2 1 7 23 0         # blinking light grey
expect_colours 2 8 14 7 0         # reverse of black on light grey
expect_colours 3 1 2 d d
[ "$(colour_at 4 24)" = 3/0 ] || fail "colour_at 4 24 is $(colour_at 4 24)"
[ "$(cells colours | sed -n 1p)" = "1-3:4/0 4-4:d/d 5-18:14/1 19-80:d/d" ] ||
  fail "colour runs of row 1: $(cells colours | sed -n 1p)"
# The glyphs take one column each, so the text behind them starts at column 4.
row3=$(cells text | sed -n 3p)
[ "${row3:2:7}" = " after " ] || fail "glyph widths: \"$row3\""
[ "$(colour_at 3 4)" = "d/d" ] || fail "colour_at 3 4 is $(colour_at 3 4)"
expect_failure "a wrong colour" expect_colours 1 1 3 2 0
grep -q 'row 1 columns 1-3 are 4/0, expected 2/0' "$E2E_WORK/expected-failure.txt" ||
  fail "the colour failure does not say what it saw"
expect_failure "a wrong row" expect_row 1 'GREEN'
expect_failure "a screen that never comes" wait_for 'NEVER SHOWN' 1
grep -q '^ 1|RED YELLOW ON BLUE' "$E2E_WORK/expected-failure.txt" ||
  fail "a timed-out wait does not dump the screen"
send_text x
wait_for '^got:x$'
wait_until_dead
expect_status 3
check_terminal_hygiene

echo "== eight colours: bold is the bright form"
start_command screen C.UTF-8 bash -c 'printf "\033[1;33;40mBRIGHT\033[0m\n"; exit 0'
wait_until_dead
expect_colours 1 1 6 14 0
expect_status 0

echo "== Ctrl-C reaches the program, not its shell"
start_command tmux-256color C.UTF-8 bash -c 'echo WAITING; exec sleep 30'
wait_for '^WAITING$'
send C-c
wait_until_dead
expect_status 130
check_terminal_hygiene

echo "== a signal sent to the program"
start_command tmux-256color C.UTF-8 bash -c 'echo WAITING; exec sleep 30'
wait_for '^WAITING$'
send_signal TERM
wait_until_dead
expect_status 143

echo "== Ctrl-Z stops the program, a key continues it"
start_command tmux-256color C.UTF-8 bash -c '
  echo WAITING; read -r -s -n 1 key; echo "got:$key"'
wait_for '^WAITING$'
send C-z
wait_for_file "$E2E_RESULT/stopped"
send Space
wait_gone_file() { while [ -e "$1" ]; do sleep 0.02; done; }
wait_gone_file "$E2E_RESULT/stopped"
# The shell put its own settings back at the stop, as an interactive shell does, and
# read does not set its own again: the key reaches it with the line.
send_text k
send Enter
wait_for '^got:k$'
wait_until_dead
expect_status 0

echo "== resizing the window"
start_command tmux-256color C.UTF-8 bash -c '
  trap "echo size:\$(stty size)" WINCH
  echo WAITING; while :; do sleep 0.05; done'
wait_for '^WAITING$'
resize_pane 70 20
wait_for '^size:20 70$'
send C-c
wait_until_dead

echo "== the hygiene check catches an unclean terminal"
while IFS='|' read -r leftover fault; do
  start_command tmux-256color C.UTF-8 bash -c "$leftover; exit 0"
  expect_failure "$leftover" check_terminal_hygiene
  grep -q "terminal left unclean: $fault\$" "$E2E_WORK/expected-failure.txt" ||
    fail "after $leftover: $(tail -n 1 "$E2E_WORK/expected-failure.txt")"
done <<'CASES'
stty -echo|echo is off
stty -icanon|icanon is off
printf '\033[?1049h'|the alternate screen is still on
printf '\033[?25l'|the cursor is hidden
CASES

echo "== the game directory"
E2E_FAKE=$E2E_WORK/fake-kubolan
printf '#!/bin/sh\nls -1; echo "args:$*"; echo "term:$TERM lang:$LC_ALL"\n' >"$E2E_FAKE"
chmod +x "$E2E_FAKE"
KUBOLAN=$E2E_FAKE start_game screen C
wait_until_dead
wait_for '^args:KUBOLAN.CFG$'
wait_for '^term:screen lang:C$'
for f in "$KUBO_DATA"/KUBOLAN.*; do
  wait_for "^$(basename "$f")\$"
  cmp -s "$f" "$GAME_DIR/$(basename "$f")" || fail "$(basename "$f") not copied"
done

echo "== a scenario leaves no tmux socket, however it ends"
# Each way out: the end of the scenario, a failed check under set -e, a signal.
while IFS='|' read -r way ending; do
  set +e
  socket=$(bash -c 'source "$1/lib.sh"
    start_command tmux-256color C.UTF-8 sleep 60
    echo "$E2E_SOCKET_PATH"
    [ -S "$E2E_SOCKET_PATH" ] || echo "no socket while the server runs" >&2
    eval "$2"' scenario "$E2E_HERE" "$ending" 2>"$E2E_WORK/scenario.err")
  set -e
  [ -n "$socket" ] || fail "$way: no socket path: $(cat "$E2E_WORK/scenario.err")"
  ! grep -q 'no socket while' "$E2E_WORK/scenario.err" || fail "$way: the socket path is wrong"
  [ ! -e "$socket" ] || fail "$way: the tmux socket $socket is left behind"
done <<'WAYS'
the end|exit 0
a failed check|false; echo not reached
a signal|kill -TERM $$; sleep 5
WAYS

echo "all library checks passed"
