#!/usr/bin/env bash
# A shared game directory in which someone planted links at the names a rewrite might
# use for its temporary files, and a FIFO under a game file's name. The first sign-in
# creates the high-score file and a quit with a save writes the save file and the
# index: none of them is written through a link, and nothing is left behind. A FIFO
# as the high-score file stops the game at once with 75 instead of hanging it, and so
# does a link as the upload file, which is never read or copied.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

OUTSIDE=$E2E_WORK/outside
printf 'not the game'"'"'s\n' >"$OUTSIDE"

# A fresh game directory with the shipped files and links at every temporary name that
# earlier builds used: one fixed suffix after each file's name, and so after every save
# file the player could draw.
fresh_game_directory
planted=(KUBOLAN.SCO KUBOLAN.INX 1234.UPL)
for number in $(seq 220 998); do planted+=("DAVE@$number.SAV"); done
for name in "${planted[@]}"; do ln -s "$OUTSIDE" "$GAME_DIR/$name.kubo-new"; done

echo "== first sign-in creates the high-score file; quit and save"
restart_game
sign_in Dave
quit_to_save_question y
send Enter
wait_for 'Do You Want to View the Top Player List\?'
send_text n
wait_until_dead
expect_status 0

[ "$(cat "$OUTSIDE")" = "not the game's" ] || fail "the outside file was written: $(head -c 200 "$OUTSIDE")"
save=$(saved_file DAVE)
for name in KUBOLAN.SCO KUBOLAN.INX 1234.UPL "$save"; do
  [ -f "$GAME_DIR/$name" ] && [ ! -L "$GAME_DIR/$name" ] || fail "$name is not a regular file"
done
[ "$(wc -l <"$GAME_DIR/KUBOLAN.SCO")" = 50 ] || fail "KUBOLAN.SCO does not hold 50 lines"
for name in "${planted[@]}"; do
  [ "$(readlink "$GAME_DIR/$name.kubo-new")" = "$OUTSIDE" ] || fail "the link at $name.kubo-new changed"
done
# Nothing but the planted links has a temporary name.
left=$(cd "$GAME_DIR" && ls | grep -F '.kubo-' | grep -vF '.kubo-new' || true)
[ -z "$left" ] || fail "temporary files were left: $left"

echo "== a FIFO as the high-score file: error 75 at once"
rm "$GAME_DIR/KUBOLAN.SCO"
mkfifo "$GAME_DIR/KUBOLAN.SCO"
restart_game
enter_name Dave
wait_for 'An Error has occured at LINE:'
expect_cells 5 23 'The Error value is          : 75 '
wait_until_dead
expect_status 1
check_terminal_hygiene
[ -p "$GAME_DIR/KUBOLAN.SCO" ] || fail "the FIFO was replaced"
rm "$GAME_DIR/KUBOLAN.SCO"

echo "== a link as the upload file: error 75 at start-up, the file it points at untouched"
rm "$GAME_DIR/1234.UPL"
ln -s "$OUTSIDE" "$GAME_DIR/1234.UPL"
restart_game
wait_for '^KUBOLANDIA has stopped: Path/File access error \(error 75\)$'
wait_for '^1234\.UPL: a link, not a regular file$'
wait_until_dead
expect_status 1
[ "$(cat "$OUTSIDE")" = "not the game's" ] || fail "the outside file was changed"
[ -L "$GAME_DIR/1234.UPL" ] || fail "the link was replaced"

echo "planted_link: ok"
