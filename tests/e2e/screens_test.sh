#!/usr/bin/env bash
# The game's screens in a real terminal (tmux, 80x25, TERM=tmux-256color, UTF-8), each
# compared whole, characters and colours, with its picture: the title, the name entry,
# the first board, a board after a score, the instructions pages, the quit and save
# questions, the top-players offer and list, the play-again question and the error
# screen. The dice are random: their places are left out of the pictures and read
# from the pips.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# Checks that the board's dice are the ones given: expect_dice "4 4 2 6 4".
expect_dice() {
  local got
  got=$(read_dice)
  [ "$got" = "$1" ] || fail "the dice are $got, expected $1"
}

echo "== a first run: title, name entry, first board"
start_game
wait_for 'RETURN'
expect_screen title
send Enter
expect_screen name
send_text x
send Enter
expect_screen name_too_short
# A key ends the 5-second pause and is the first one typed into the fresh name screen.
send_text a
wait_gone 'Please re-enter'
send_text lice
send Enter
wait_for 'Change How Many Dice\?:'
expect_screen board_first --dice
dice=$(read_dice)
[[ $dice =~ ^[1-6]\ [1-6]\ [1-6]\ [1-6]\ [1-6]$ ]] || fail "first roll: $dice"

echo "== a score: the chance of game 1"
# shellcheck disable=SC2086  # the five faces as five arguments
sum=$(box_score D $dice)
score_box D 1
scored=(--dice --set "%c=$(field 2 "$sum")" --set "%%l=$(field 3 "$sum")"
  --set "%%%t=$(field 4 "$sum")")
expect_screen board_chance "${scored[@]}"
dice=$(read_dice)
send_text s
expect_screen board_chance "${scored[@]}"
expect_dice "$dice"

echo "== the instructions, page by page, and back to the same dice"
cp "$E2E_FIXTURES/instructions_50.ins" "$GAME_DIR/KUBOLAN.INS"
send_text i
expect_screen instructions_1
send Space
expect_screen instructions_2
send Space
expect_screen instructions_3
send Space
expect_screen board_chance "${scored[@]}"
expect_dice "$dice"
send_text '*'
expect_screen instructions_1
send_text e
expect_screen board_chance "${scored[@]}"
expect_dice "$dice"

echo "== the quit question: no returns to the same dice and rolls left"
send_text q
expect_screen quit_question "${scored[@]}"
send_text n
expect_screen board_chance "${scored[@]}"
expect_dice "$dice"

echo "== the save question, the top-players offer and an empty list"
send_text -
expect_screen quit_question "${scored[@]}"
send Enter
expect_screen save_question "${scored[@]}"
send_text n
# The answer was echoed black on light grey, and the offer clears in those colours.
expect_screen top_offer_after_quit
send_text y
expect_screen top_empty
send Space
wait_until_dead
expect_status 0
expect_screen cleared
check_terminal_hygiene
[ ! -e "$GAME_DIR/KUBOLAN.INX" ] || fail "a quit without saving wrote the save index"

echo "== a whole game with a table of 35 players"
start_game
cp "$E2E_FIXTURES/high_scores_35.sco" "$GAME_DIR/KUBOLAN.SCO"
sign_in Dora
expect_screen board_best --dice
dice=$(read_dice)
send_text t
expect_screen top_offer
send Enter
expect_screen top_page_1
send Space
expect_screen top_page_2
send Space
expect_screen board_best --dice
expect_dice "$dice"
score_every_box
wait_for 'Do You Want to View the Top Player List\?'
final=$(grep -a "^DORA" "$GAME_DIR/KUBOLAN.SCO" | grep -v " 5700 " | tr -dc "0-9")
[ -n "$final" ] || fail "the finished game is not in the high-score file"
send_text y
expect_screen top_page_1
send Space
expect_screen top_page_2_after --set "%%%%%s=$(field 6 "$final")"
send Space
expect_screen play_again
send_text n
wait_until_dead
expect_status 0
check_terminal_hygiene

echo "== the error screen: the instructions file gone, the game saved"
start_game
sign_in bob
rm "$GAME_DIR/KUBOLAN.INS"
send_text i
wait_for 'The game was saved as'
save=$(saved_file BOB)
expect_screen error_no_instructions --set "%%%=${save:5:3}"
wait_until_dead
expect_status 1
check_terminal_hygiene

echo "screens: ok"
