#!/usr/bin/env bash
# Keys of their own in a real terminal: tmux sends Alt with a key as Escape and that
# key, and keys the game has no use for (Ctrl-Right, Shift-Up, a character beyond the
# PC character set) as sequences. Each is one key that turns a page but answers no
# question, and none is read as the letter or command it carries. A tab in the
# instructions moves on to the next tab stop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

echo "== Alt+X and Ctrl-Right at the title do not end the game"
start_game
wait_for 'RETURN'
send M-x C-Right
# Enter is read after them: the name screen shows only if neither ended the program.
send Enter
wait_for "Enter Player's Name"
send_text alice
send Enter
wait_for 'Change How Many Dice\?:'
dice=$(read_dice)

echo "== Alt+- and Alt+Q at the command prompt open no quit question"
cp "$E2E_FIXTURES/instructions_50.ins" "$GAME_DIR/KUBOLAN.INS"
send M-- M-q S-Up
# Read after them, "i" shows the instructions only at the command prompt.
send_text i
wait_for '^Line 01 of the test instructions'

echo "== Alt+E, Ctrl-Right and a character beyond the code page turn the pages"
send M-e
wait_for '^Line 22 of the test instructions'
send C-Right
wait_for '^Line 44 of the test instructions'
send_text '€'
wait_for 'Change How Many Dice\?:'
[ "$(read_dice)" = "$dice" ] || fail "the dice changed in the instructions"

echo "== Alt+Y and Escape at the quit question answer nothing"
send_text q
wait_for 'Want to Quit\?'
send M-y Escape M-n
# Only "n" answers: the board comes back instead of the save question.
send_text n
wait_gone 'Want to Quit\?'
wait_for 'Change How Many Dice\?:'
capture_text | grep -q 'Want to  Save' && fail "Alt+Y answered the quit question"
[ "$(read_dice)" = "$dice" ] || fail "the dice changed at the quit question"

echo "== tabs in the instructions"
printf 'Rules\tfirst stop\r\n\tindented\ttwice\r\n' >"$GAME_DIR/KUBOLAN.INS"
send_text i
wait_for '^Rules   first stop$'
expect_row 2 '        indented        twice'
send Enter
wait_for 'Change How Many Dice\?:'

send C-c
wait_until_dead
expect_status 130
check_terminal_hygiene
