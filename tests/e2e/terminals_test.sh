#!/usr/bin/env bash
# The same screens on other terminals: TERM=screen, which has eight colours (the bright
# foregrounds come through bold), and a locale without UTF-8 (LC_ALL=C), where the
# blocks and pips come through the alternate character set and no frame cell may stay
# blank.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# Checks that the captured screen holds an SGR sequence with the parameter given:
# expect_sgr PARAMETER WHAT.
expect_sgr() {
  capture_ansi | grep -Eq $'\e\\[([0-9]+;)*'"$1"$'(;[0-9]+)*m' ||
    fail "no SGR parameter $1 ($2) on the screen"
}

# Signs ALICE in with the title and the name entry compared with their pictures on the
# way. Ends at the first command prompt.
sign_in_through_the_pictures() {
  wait_for 'RETURN'
  expect_screen title
  send Enter
  expect_screen name
  send_text alice
  send Enter
  wait_for 'Change How Many Dice\?:'
}

echo "== TERM=screen: eight colours"
start_game screen C.UTF-8
sign_in_through_the_pictures
expect_screen board_first --dice
read_dice >/dev/null
# Yellow (14) is bold brown: no sixteen-colour foregrounds on this terminal.
expect_sgr 1 "bold"
expect_sgr 33 "brown"
capture_ansi | grep -Eq $'\e\\[([0-9]+;)*9[0-7](;[0-9]+)*m' &&
  fail "a sixteen-colour foreground (90-97) sent to an eight-colour terminal"
# A refusal blinks in light grey on black.
send_text x
wait_for 'INVALID RESPONSE!!'
expect_colours 14 38 55 23 0
expect_sgr 5 "blink"
send_signal TERM
wait_until_dead
expect_status 143
check_terminal_hygiene

echo "== LC_ALL=C: the alternate character set"
start_game tmux-256color C
sign_in_through_the_pictures
# The picture's blocks must all be there: the alternate set's block reads as one.
expect_screen board_first --dice
capture_ansi | grep -q $'\x0e' || fail "the frame is not drawn through the alternate character set"
dice=$(read_dice)
[[ $dice =~ ^[1-6]\ [1-6]\ [1-6]\ [1-6]\ [1-6]$ ]] || fail "dice without pips: $dice"
send C-c
wait_until_dead
expect_status 130
check_terminal_hygiene

echo "terminals: ok"
