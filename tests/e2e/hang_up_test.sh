#!/usr/bin/env bash
# A hang-up in the real program keeps the game: SIGHUP in the middle of a game saves
# it and ends with 129, the line below the board names the save, and the next sign-in
# gets the same board back. The same while the game is stopped by Ctrl-Z, and when the
# terminal itself goes away.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# The score sheet as the board shows it: columns 1 to 31 of rows 3 to 22.
sheet_rows() {
  capture_text | sed -n '3,22p' | cut -c1-31
}

# The one save of CAROL the index names, checked against the index's form.
saved_file() {
  local index
  index=$(tr -d '\r' <"$GAME_DIR/KUBOLAN.INX")
  [[ $index =~ ^CAROL\ {25},(CAROL[2-9][0-9][0-9]\.SAV),[0-9]{6}$ ]] ||
    fail "the save index reads \"$index\"" || return 1
  echo "${BASH_REMATCH[1]}"
}

# Signs CAROL in again in the game directory and checks the board holds `sheet`, the
# save gone from the index and the directory; then quits without saving.
expect_resumed() {
  local sheet=$1 save=$2
  restart_game
  wait_for 'K U B O   L A N D I A'
  send Enter
  wait_for "Enter Player's Name"
  send_text carol
  send Enter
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
  send_text q
  wait_for 'Want to Quit\?'
  send Enter
  wait_for 'Next Time You Play\?'
  send_text n
  wait_for 'Do You Want to View the Top Player List\?'
  send_text n
  wait_until_dead
  expect_status 0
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
save=$(saved_file)
[ "$(wc -l <"$GAME_DIR/$save")" = 41 ] || fail "$save does not hold 41 lines"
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
end=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$pid" 2>/dev/null; do
  ((SECONDS < end)) || fail "the stopped game did not end on SIGHUP and SIGCONT"
  sleep 0.02
done
save=$(saved_file)
expect_resumed "$sheet" "$save"

echo "== the terminal goes away: saved all the same"
start_game
play_two_boxes
pid=$(program_pid)
e2e_tmux kill-session -t "$E2E_PANE"
end=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$pid" 2>/dev/null; do
  ((SECONDS < end)) || fail "the game did not end when its terminal went away"
  sleep 0.02
done
save=$(saved_file)
expect_resumed "$sheet" "$save"

echo "hang_up: ok"
