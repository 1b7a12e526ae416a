#!/usr/bin/env bash
# How the game leaves the terminal, checked from the shell that ran it: after a normal
# end, after each signal that ends it mid-game (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) and
# after its input ended, echo and icanon are on again, the alternate screen is off and
# the cursor visible, and the exit status tells how it ended. Stopping and continuing
# it, and a window too small and large again, bring the board back exactly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

echo "== a normal end: X at the title"
start_game
wait_for 'RETURN'
send_text x
wait_until_dead
expect_status 0
expect_screen cleared
check_terminal_hygiene
[ ! -e "$GAME_DIR/KUBOLAN.SCO" ] || fail "X at the title touched the high-score file"

echo "== ended mid-game by a signal"
while read -r how status; do
  echo "-- $how"
  start_game
  sign_in alice
  case $how in
    C-c | C-\\) send "$how" ;;
    refusal-HUP)
      # In the middle of the refusal's 3-second pause.
      send_text x
      wait_for 'INVALID RESPONSE!!'
      send_signal HUP
      ;;
    *) send_signal "$how" ;;
  esac
  wait_until_dead
  expect_status "$status"
  check_terminal_hygiene
done <<'CASES'
C-c 130
TERM 143
HUP 129
QUIT 131
C-\ 131
refusal-HUP 129
CASES

echo "== the end of input"
# Keys from a pipe that ends once they have signed in: the program reads them without
# raw mode, and their end is a failure of the game (Device I/O error).
fresh_game_directory
here=$PWD
cd "$GAME_DIR" || exit 1
start_command tmux-256color C.UTF-8 bash -c \
  'printf "\rdora\r" | exec "$0" KUBOLAN.CFG' "$KUBOLAN"
cd "$here" || exit 1
wait_for 'An Error has occured at LINE:'
expect_cells 5 23 'The Error value is          : 57 '
wait_until_dead
expect_status 1
check_terminal_hygiene

echo "== Ctrl-Z, then fg: the board is painted again"
start_game
sign_in alice
dice=$(read_dice)
send C-z
wait_for_file "$E2E_RESULT/stopped"
read -r _ _ alternate cursor <<<"$(pane_status)"
[ "$alternate $cursor" = "0 1" ] || fail "stopped with the alternate screen $alternate, cursor $cursor"
# Wipe the pane while the game is stopped, so that only a repaint can bring it back.
printf '\033[H\033[2J' >"$(e2e_tmux display-message -p -t "$E2E_PANE" '#{pane_tty}')"
wait_gone 'Rolls Left'
send Space
expect_screen board_first --dice
[ "$(read_dice)" = "$dice" ] || fail "the dice changed over the stop: $(read_dice), were $dice"

echo "== a window too small, then large enough again"
resize_pane 70 20
wait_for 'KUBOLANDIA needs an 80x25 window \(this one is 70x20\)'
resize_pane 80 25
expect_screen board_first --dice
[ "$(read_dice)" = "$dice" ] || fail "the dice changed over the resize: $(read_dice), were $dice"
# Play goes on: the prompt still takes keys.
send_text q
wait_for 'Want to Quit\?'
send_text n
wait_for 'Change How Many Dice\?:'
send_signal TERM
wait_until_dead
expect_status 143
check_terminal_hygiene

echo "hygiene: ok"
