#!/usr/bin/env bash
# Keys sent into the terminal in one write, as a paste arrives, are all read where the
# game reads a line or a key: a 31-character name is refused as too long, as a typed
# one is, and a 30-character one is taken whole; twenty Enters and a score at the
# command prompt lose none of the score's keys.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# Writes TEXT into the pane in one piece, each line feed as Enter: paste_text TEXT.
paste_text() {
  e2e_tmux set-buffer -b burst -- "$1"
  e2e_tmux paste-buffer -d -b burst -t "$E2E_PANE"
}

name30=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234
start_game
wait_for 'RETURN'
send Enter
wait_for "Enter Player's Name"

echo "== a 31-character name pasted with its Enter is refused whole"
paste_text "${name30}5"$'\n'
wait_for 'Max characters allowed = 30, Min. Allowed = 2\.  Please re-enter\.\.\.'
expect_row 7 "                        ${name30}5"

echo "== a 30-character one is taken"
wait_gone 'Please re-enter'
paste_text "$name30"$'\n'
wait_for 'Change How Many Dice\?:'

echo "== twenty Enters and p21 at the command prompt: twos in game 1"
read -r -a dice <<<"$(read_dice)"
twos=$(box_score 2 "${dice[@]}")
paste_text "$(printf '\n%.0s' {1..20})p21"
wait_for "^\[2\] TWOS          $(field 2 "$twos")   \.\.   \.\.  █"
wait_for 'Change How Many Dice\?:'

echo "== saved under the whole name"
quit_to_save_question Enter
send_text y
wait_for 'Do You Want to View the Top Player List\?'
send_text n
wait_until_dead
expect_status 0
tr -d '\r' <"$GAME_DIR/KUBOLAN.INX" | grep -q "^$name30," ||
  fail "the save index reads \"$(cat "$GAME_DIR/KUBOLAN.INX")\""
check_terminal_hygiene

echo "bursts: ok"
