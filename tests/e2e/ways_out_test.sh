#!/usr/bin/env bash
# Every way out leaves a clean terminal to whatever runs next, checked from a parent
# that writes a line after the game: a normal end in a larger window leaves it blank in
# the terminal's own colours with the parent's line at the top; the fatal report of an ended input and the
# parent's line start at column 1 below everything drawn; after Ctrl-C and SIGTERM at
# the name screen too, which save nothing; the keypad mode, the cursor, the attributes and the alternate
# character set are reset. An end signal ends a game whose terminal stopped reading;
# closed standard descriptors are the end of input or the refusal, never a hang.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# Starts COMMAND (a bash script run with the game's path as $0) in a fresh game
# directory: start_parent TERM LOCALE COMMAND.
start_parent() {
  rm -rf "$GAME_DIR"
  mkdir -p "$GAME_DIR"
  cp "$KUBO_DATA"/KUBOLAN.* "$GAME_DIR"/
  local here=$PWD
  cd "$GAME_DIR" || return 1
  start_command "$1" "$2" bash -c "$3" "$KUBOLAN"
  cd "$here" || return 1
}

# The process id of the game under the parent shell, once it runs.
game_pid() {
  local end=$((SECONDS + E2E_TIMEOUT)) pid
  until pid=$(ps -o pid=,comm= --ppid "$(program_pid)" | awk '$2 == "kubolan" { print $1 }') &&
    [ -n "$pid" ]; do
    ((SECONDS < end)) || fail "the parent started no game" || return 1
    sleep 0.02
  done
  echo "$pid"
}

# The number of the first row matching an extended regular expression.
row_of() {
  capture_text | grep -n -E -m 1 -- "$1" | cut -d: -f1
}

# Checks that the first row matching REGEX comes right below the first row matching
# ABOVE: expect_below ABOVE REGEX.
expect_below() {
  local above row
  above=$(row_of "$1")
  row=$(row_of "$2")
  [ -n "$above" ] && [ -n "$row" ] && [ "$row" = $((above + 1)) ] || {
    dump_screen >&2
    fail "/$2/ is on row ${row:-none}, not right below /$1/ (row ${above:-none})"
  }
}

# Checks the modes the pane is left in: keypad transmit off, cursor visible.
expect_modes_reset() {
  local modes
  modes=$(e2e_tmux display-message -p -t "$E2E_PANE" 'keypad=#{keypad_flag} cursor=#{cursor_flag}')
  [ "$modes" = "keypad=0 cursor=1" ] || fail "modes left set: $modes"
}

# The last row of the sign-in screen.
NOTE_END='^ +the \.CFG file\.$'

echo "== piped input ends at the name screen"
start_parent tmux-256color C.UTF-8 'echo | "$0" KUBOLAN.CFG; echo "rc=$?"'
wait_for '^rc=1$'
expect_below "$NOTE_END" '^KUBOLANDIA has stopped: Device I/O error \(error 57 at LINE 999\)$'
expect_below '^KUBOLANDIA has stopped' '^the end of the keyboard input$'
expect_below '^the end of the keyboard input$' '^rc=1$'
expect_modes_reset
check_terminal_hygiene

echo "== a normal end in a window larger than the game"
# The exit clears the whole window in the terminal's own colours: the parent's line is
# the top one, and no cell of the game's black is left, beyond 80x25 or within.
start_parent tmux-256color C.UTF-8 '"$0" KUBOLAN.CFG; echo "rc=$?"'
resize_pane 100 30
wait_for 'RETURN'
send_text x
wait_for '^rc=0$'
[ "$(row_of '^rc=0$')" = 1 ] || fail "the parent's line is on row $(row_of '^rc=0$'), not the top one"
[ -z "$(capture_text | sed 1d | tr -d ' \n')" ] || fail "the window is not blank below the parent's line"
others=$(capture_ansi | python3 "$E2E_HERE/cells.py" --width 100 --height 30 colours | sort -u)
[ "$others" = "1-100:d/d" ] || fail "cells left in colours of the game: $others"
resize_pane 80 25
expect_modes_reset
check_terminal_hygiene

echo "== Ctrl-C and SIGTERM at the name screen"
for how in C-c TERM; do
  echo "-- $how"
  start_parent tmux-256color C.UTF-8 '"$0" KUBOLAN.CFG; echo "rc=$?"'
  game=$(game_pid)
  wait_for 'K U B O   L A N D I A'
  send Enter
  wait_for "$NOTE_END"
  if [ "$how" = C-c ]; then send C-c; else kill -TERM "$game"; fi
  wait_for '^rc=[0-9]+$'
  expect_below "$NOTE_END" "^rc=$([ "$how" = C-c ] && echo 130 || echo 143)$"
  # Outside a game nothing is saved.
  [ ! -e "$GAME_DIR/KUBOLAN.INX" ] || fail "$how at the name screen wrote a save index"
  expect_modes_reset
  check_terminal_hygiene
done

echo "== the alternate character set is reset"
# Without UTF-8 the board's blocks and squares go through the alternate set: the
# parent's line after the game must show its letters as letters, in the default colours.
start_parent screen C '"$0" KUBOLAN.CFG; echo "after the game: lqkx~ $?"'
game=$(game_pid)
sign_in alice
kill -TERM "$game"
wait_for 'after the game'
row=$(row_of 'after the game')
[ "$(cells text | sed -n "${row}p")" = "after the game: lqkx~ 143" ] ||
  fail "the line after the game reads \"$(cells text | sed -n "${row}p")\""
expect_colours "$row" 1 24 d d
expect_modes_reset
check_terminal_hygiene

echo "== an end signal with the terminal's output stalled"
for name in TERM HUP INT; do
  python3 "$E2E_HERE/stalled_terminal.py" "$KUBOLAN" "$GAME_DIR" "$name"
done

echo "== closed standard descriptors"
start_parent tmux-256color C.UTF-8 '"$0" KUBOLAN.CFG <&-; echo "rc=$?"'
wait_for '^rc=1$'
expect_below '^KUBOLANDIA has stopped: Device I/O error' '^the end of the keyboard input$'
check_terminal_hygiene
(
  cd "$GAME_DIR" || exit 1
  status=0
  "$KUBOLAN" KUBOLAN.CFG >&- 2>"$E2E_WORK/refusal" || status=$?
  [ "$status" = 1 ] || fail "with standard output closed: exit status $status, expected 1"
  grep -q 'must be run in a terminal' "$E2E_WORK/refusal" ||
    fail "with standard output closed: $(cat "$E2E_WORK/refusal")"
  status=0
  "$KUBOLAN" KUBOLAN.CFG <&- >&- 2>&- || status=$?
  [ "$status" = 1 ] || fail "with every standard descriptor closed: exit status $status"
)

echo "ways_out: ok"
