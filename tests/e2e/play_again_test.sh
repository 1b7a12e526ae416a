#!/usr/bin/env bash
# A whole game whose score does not enter a full high-score table: no offer, the
# play-again question on the light grey that "THE GAME IS OVER !!" left set, and yes
# starting another game for the same player at once, without the title.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

start_game
cp "$E2E_FIXTURES/high_scores_full.sco" "$GAME_DIR/KUBOLAN.SCO"
sign_in Eve
echo "== 39 turns"
score_every_box
# The notice stands for 3 seconds, blue on light grey, before the question.
wait_for 'THE GAME IS OVER !!'
expect_colours 14 38 56 1 7
echo "== the play-again question on light grey"
wait_for 'Do You Want to Play Another Game\?'
expect_screen play_again_grey
cmp -s "$E2E_FIXTURES/high_scores_full.sco" "$GAME_DIR/KUBOLAN.SCO" ||
  fail "a score below the whole table changed the high-score file"
echo "== yes: another game for the same player"
send_text y
wait_for 'Change How Many Dice\?:'
expect_screen board_replay --dice
quit_without_saving y
wait_until_dead
expect_status 0
check_terminal_hygiene
echo "play_again: ok"
