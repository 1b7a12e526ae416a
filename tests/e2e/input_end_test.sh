#!/usr/bin/env bash
# The end of the keys in the real program keeps the game, as a hang-up does: keys from
# a pipe or a file that end in the middle of a game save it, the error screen (57 at
# LINE 10000) names the save on row 21, the status is 1, and the next sign-in gets the
# game back. A closed standard input ends the run at the title, as ever, with the
# short report and no game file.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=20

# Runs COMMAND (a bash script with the game's path as $0) in a fresh game directory:
# start_with_input COMMAND.
start_with_input() {
  fresh_game_directory
  local here=$PWD
  cd "$GAME_DIR" || return 1
  start_command tmux-256color C.UTF-8 bash -c "$1" "$KUBOLAN"
  cd "$here" || return 1
}

# Checks the error screen of the end of input, the status and the save that NAME's
# index entry names: expect_saved_at_input_end NAME.
expect_saved_at_input_end() {
  wait_until_dead
  expect_status 1
  expect_row 3 "                      An Error has occured at LINE: 10000"
  expect_row 5 "                      The Error value is          : 57"
  local save
  save=$(saved_file "$1")
  expect_sound_save "$save"
  expect_row 21 "                   keyboard input ended; game saved as $save"
  expect_row 22 ""
  check_terminal_hygiene
}

# Signs NAME in again and checks the game comes back with row 3 of the score sheet as
# REGEX; then quits without saving: expect_resumed NAME REGEX.
expect_resumed() {
  restart_game
  enter_name "$1"
  wait_for 'LOADING PREVIOUSLY SAVED GAME\.\.\.\.'
  wait_for 'Change How Many Dice\?:'
  row_text 3 | grep -Eq -- "$2" || {
    dump_screen >&2
    fail "row 3 of the resumed board does not match /$2/"
  }
  [ ! -s "$GAME_DIR/KUBOLAN.INX" ] || fail "the index still names a game"
  quit_without_saving Enter
  wait_until_dead
  expect_status 0
}

echo "== keys from a pipe end at the command prompt"
start_with_input "printf '\\rPIPER\\r5' | \"\$0\" KUBOLAN.CFG"
expect_saved_at_input_end PIPER
expect_resumed PIPER '^\[1\] ACES          \.\.   \.\.   \.\.  █'

echo "== keys from a file end after a scored box"
start_with_input "printf '\\rFILER\\rp11' >keys; \"\$0\" KUBOLAN.CFG <keys"
expect_saved_at_input_end FILER
expect_resumed FILER '^\[1\] ACES          [ 0-9][0-9]   \.\.   \.\.  █'

echo "== a closed standard input ends at the title and saves nothing"
start_with_input '"$0" KUBOLAN.CFG <&-'
wait_until_dead
expect_status 1
wait_for '^KUBOLANDIA has stopped: Device I/O error \(error 57 at LINE 10000\)$'
wait_for '^the end of the keyboard input$'
check_terminal_hygiene
saves=$(cd "$GAME_DIR" && ls KUBOLAN.SCO KUBOLAN.INX ./*.SAV 2>/dev/null || true)
[ -z "$saves" ] || fail "the run left $saves"

echo "input_end: ok"
