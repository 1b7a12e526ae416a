#!/usr/bin/env bash
# One game in the real program: sign in, roll again chosen dice and all five, let the
# third roll force the category, score three boxes and check the board; quit and save
# in one run and get the saved boxes back at the next sign-in, in the next run; quit
# that one without saving.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# The rolls left on the board (row 9, columns 65 and 66).
rolls_left() {
  local row
  row=$(row_text 9)
  echo "${row:64:2}"
}

echo "== sign in, roll dice 1 and 3 again, then all five"
start_game
sign_in Carol
read -r -a first <<<"$(read_dice)"
[ "$(rolls_left)" = " 2" ] || fail "rolls left after the first roll: \"$(rolls_left)\""
send_text 2
wait_for 'Change Which Dice\?   :'
send_text 1
send_text 3
wait_for '█ 1 Rolls Left'
read -r -a second <<<"$(read_dice)"
for die in 2 4 5; do
  [ "${second[die - 1]}" = "${first[die - 1]}" ] ||
    fail "die $die changed from ${first[die - 1]} to ${second[die - 1]} though not chosen"
done
send_text 5
# The third roll leads straight to the category, without the command prompt.
wait_for 'Choose Category \(1-9,A-D\):'
expect_cells 9 65 ' 0 Rolls Left'
read -r -a third <<<"$(read_dice)"
chance=$(box_score D "${third[@]}")
send_text d
wait_for 'Choose Game'
send_text 1
wait_for 'Change How Many Dice\?:'

echo "== two more boxes: aces of game 2 and the QUINZOR of game 3"
read -r -a dice <<<"$(read_dice)"
aces=$(box_score 1 "${dice[@]}")
score_box 1 2
read -r -a dice <<<"$(read_dice)"
quinzor=$(box_score C "${dice[@]}")
score_box C 3
expect_cells 3 1 "[1] ACES          ..   $(field 2 "$aces")   ..  █"
expect_cells 18 1 "[C]   QUINZOR     ..   ..   $(field 2 "$quinzor")  █"
expect_cells 19 1 "[D]   CHANCE      $(field 2 "$chance")   ..   ..  █"
expect_cells 9 1 "    Total          0   $(field 2 "$aces")    0  █"
expect_cells 10 1 "    Bonus          0    0    0  █"
expect_cells 11 1 "    Total          0  $(field 3 "$aces")    0  █"
expect_cells 20 1 "    Lower Total  $(field 3 "$chance")    0  $(field 3 "$quinzor")  █"
expect_cells 21 1 "    Upper Total    0  $(field 3 "$aces")    0  █"
expect_cells 22 1 " Combined Total  $(field 3 "$chance")  $(field 3 "$aces")  $(field 3 "$quinzor")  █"
points=$((chance + 2 * aces + 3 * quinzor))
expect_cells 19 65 "Total Pts $(field 4 "$points")█"
expect_cells 20 65 "Bonus Pts    0█"
expect_cells 22 65 "Grand Tot $(field 4 "$points")█"
expect_cells 9 65 ' 2 Rolls Left'

echo "== quit and save"
quit_to_save_question y
send Enter
wait_for 'GAME SAVE IN PROGRESS !!'
expect_colours 14 37 60 17 7
wait_for 'Do You Want to View the Top Player List\?'
send_text n
wait_until_dead
expect_status 0
check_terminal_hygiene
save=$(saved_file CAROL)
expect_sound_save "$save"

echo "== the next run: the saved game comes back"
# What a resume loads, shows and leaves is the resume's own unit suite
# (tests/flow/resume_saved_game_test.cpp); here the real program takes back what it
# saved, through its files, in a run of its own.
restart_game
enter_name carol
wait_for 'LOADING PREVIOUSLY SAVED GAME\.\.\.\.'
expect_cells 11 23 'LOADING PREVIOUSLY SAVED GAME....'
expect_colours 11 23 55 2 0
wait_for 'Change How Many Dice\?:'
expect_cells 3 1 "[1] ACES          ..   $(field 2 "$aces")   ..  █"
expect_cells 18 1 "[C]   QUINZOR     ..   ..   $(field 2 "$quinzor")  █"
expect_cells 19 1 "[D]   CHANCE      $(field 2 "$chance")   ..   ..  █"
[ ! -e "$GAME_DIR/$save" ] || fail "$save is still there after the load"
[ ! -s "$GAME_DIR/KUBOLAN.INX" ] || fail "the index still names a game: $(cat "$GAME_DIR/KUBOLAN.INX")"

echo "== quit without saving"
quit_without_saving Enter
wait_until_dead
expect_status 0
check_terminal_hygiene
[ ! -s "$GAME_DIR/KUBOLAN.INX" ] || fail "a quit without saving wrote the index"
ls "$GAME_DIR"/*.SAV >/dev/null 2>&1 && fail "a save file was left: $(ls "$GAME_DIR")"

echo "save_resume: ok"
