#!/usr/bin/env bash
# Every way out of the real program keeps the game in play: SIGHUP in the middle of a
# game saves it and ends with 129, the line below the board names the save, and the
# next sign-in gets the same board back. The same while the game is stopped by Ctrl-Z,
# when the terminal itself goes away, for Ctrl-C and Ctrl-\ (130 and 131), and for a
# failure, which names the save on the error screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# The score sheet as the board shows it: columns 1 to 31 of rows 3 to 22.
sheet_rows() {
  capture_text | sed -n '3,22p' | cut -c1-31
}

# Signs CAROL in again in the game directory and checks the board holds `sheet`, the
# save gone from the index and the directory; then quits without saving.
expect_resumed() {
  local sheet=$1 save=$2
  restart_game
  enter_name carol
  wait_for 'LOADING PREVIOUSLY SAVED GAME\.\.\.\.'
  wait_for 'Change How Many Dice\?:'
  # The totals stay open until the first score of the resumed game.
  local got
  got=$(sheet_rows | grep -E '^\[')
  [ "$got" = "$(grep -E '^\[' <<<"$sheet")" ] || {
    dump_screen >&2
    fail "the resumed boxes differ from the saved ones"
  }
  [ ! -e "$GAME_DIR/$save" ] || fail "$save is still there after the load"
  [ ! -s "$GAME_DIR/KUBOLAN.INX" ] || fail "the index still names a game"
  quit_without_saving Enter
  wait_until_dead
  expect_status 0
}

# Waits until a process has ended: wait_for_exit PID WHAT (what should end it).
wait_for_exit() {
  local end=$((SECONDS + E2E_TIMEOUT))
  while kill -0 "$1" 2>/dev/null; do
    ((SECONDS < end)) || fail "the game did not end $2" || return 1
    sleep 0.02
  done
}

# Signs CAROL in and scores two boxes; leaves the sheet in `sheet`.
play_two_boxes() {
  sign_in Carol
  score_box 1 1
  score_box D 2
  sheet=$(sheet_rows)
}

echo "== SIGHUP at the command prompt: saved, status 129"
start_game
play_two_boxes
send_signal HUP
wait_until_dead
expect_status 129
save=$(saved_file CAROL)
expect_sound_save "$save"
expect_row 24 "Game of CAROL saved as $save: it comes back at the next sign-in."
# The board is left as it was above the line.
[ "$(sheet_rows)" = "$sheet" ] || fail "the board changed at the hang-up"
check_terminal_hygiene

echo "== the next sign-in resumes the same board"
expect_resumed "$sheet" "$save"

echo "== SIGHUP while stopped by Ctrl-Z, then SIGCONT: saved"
start_game
play_two_boxes
pid=$(program_pid)
send C-z
wait_for_file "$E2E_RESULT/stopped"
kill -HUP "$pid"
kill -CONT "$pid"
wait_for_exit "$pid" "on SIGHUP and SIGCONT while stopped"
save=$(saved_file CAROL)
expect_resumed "$sheet" "$save"

echo "== the terminal goes away: saved all the same"
start_game
play_two_boxes
pid=$(program_pid)
e2e_tmux kill-session -t "$E2E_PANE"
wait_for_exit "$pid" "when its terminal went away"
save=$(saved_file CAROL)
expect_resumed "$sheet" "$save"

echo "== Ctrl-C and Ctrl-\\ at the command prompt: saved, status 130 and 131"
while read -r key status; do
  echo "-- $key"
  start_game
  play_two_boxes
  send "$key"
  wait_until_dead
  expect_status "$status"
  save=$(saved_file CAROL)
  expect_row 24 "Game of CAROL saved as $save: it comes back at the next sign-in."
  check_terminal_hygiene
  expect_resumed "$sheet" "$save"
done <<'CASES'
C-c 130
C-\ 131
CASES

echo "== a failure mid-game (the instructions file gone): saved, named on the error screen"
start_game
play_two_boxes
rm "$GAME_DIR/KUBOLAN.INS"
send_text i
wait_until_dead
expect_status 1
save=$(saved_file CAROL)
expect_row 3 "                      An Error has occured at LINE: 999"
expect_row 5 "                      The Error value is          : 53"
expect_row 22 "                   The game was saved as $save."
expect_resumed "$sheet" "$save"

echo "hang_up: ok"
