#!/usr/bin/env bash
# A whole game played from a file of keystrokes (kubolan KUBOLAN.CFG <keys): the keys
# are read one at a time as the game needs them, none is dropped and none ends a
# pause. Enter at the title, the name, 39 turns that score the first roll in the next
# open box, "N" to the top-players offer and "N" to another game.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30

fresh_game_directory
{
  printf '\rFILER\r'
  for game in 1 2 3; do
    for category in 1 2 3 4 5 6 7 8 9 A B C D; do printf 'P%s%s' "$category" "$game"; done
  done
  printf 'NN'
} >"$GAME_DIR/keys"
[ "$(wc -c <"$GAME_DIR/keys")" = $((7 + 39 * 3 + 2)) ] || fail "the keys file is not 126 bytes"

echo "== 126 keys from a file"
cd "$GAME_DIR"
start_command tmux-256color C.UTF-8 bash -c '"$0" KUBOLAN.CFG <keys' "$KUBOLAN"
cd - >/dev/null
wait_until_dead 30
expect_status 0
check_terminal_hygiene

echo "== the score is in the high-score table"
score=$(tr -d '\r' <"$GAME_DIR/KUBOLAN.SCO" | sed -n 1p)
[[ $score =~ ^FILER\ {25},\ [0-9]+\ ?$ ]] || fail "the best score reads \"$score\""
[ ! -e "$GAME_DIR/KUBOLAN.INX" ] || [ ! -s "$GAME_DIR/KUBOLAN.INX" ] ||
  fail "the game was saved: $(cat "$GAME_DIR/KUBOLAN.INX")"

echo "keys_file: ok"
