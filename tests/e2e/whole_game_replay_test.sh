#!/usr/bin/env bash
# A whole game's bytes replayed into tmux: the game runs under script(1), which records
# every byte it writes on a pseudo-terminal of its own (raw mode leaves line feeds
# alone there). After 38 turns, each drawn as changes over the last, the bytes sent at
# once into a fresh pane whose terminal passes them as they are must leave the same
# screen, colours and cursor as the game shows live. On tmux-256color (no bce, ech or
# rep) and xterm-256color (all three). KUBOLAN_NO_REP_ECH takes rep and ech away, and
# the terminal check names it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# tmux keeps the background an erase leaves with bce but capture-pane does not show it;
# a client attached to a pane inside a second tmux shows it as a player sees it.
VIEW_SOCKET="kubo-e2e-view-$$-${RANDOM}"
view_tmux() {
  LC_ALL=C.UTF-8 tmux -u -L "$VIEW_SOCKET" -f "$E2E_WORK/tmux.conf" "$@"
}
trap 'view_tmux kill-server >/dev/null 2>&1 || true; e2e_cleanup' EXIT

# Prints the bytes the game wrote, from script's log without its first and last lines.
game_bytes() {
  python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
data = data[data.index(b"\n") + 1:]
end = data.rfind(b"\nScript done on")
sys.stdout.buffer.write(data if end < 0 else data[:end])
' "$1"
}

# Waits until a growing file has stood still for half a second.
wait_still() {
  local before now
  before=$(stat -c %s "$1")
  while sleep 0.5 && now=$(stat -c %s "$1") && [ "$now" != "$before" ]; do before=$now; done
}

cursor_of() {
  e2e_tmux display-message -p -t "$1" '#{cursor_x},#{cursor_y}'
}

# Attaches a client to the scenario's session SESSION in the view server's session
# VIEW: view_session SESSION VIEW.
view_session() {
  view_tmux kill-session -t "$2" >/dev/null 2>&1 || true
  view_tmux new-session -d -x 80 -y 25 -s "$2" env TERM=tmux-256color LC_ALL=C.UTF-8 \
    tmux -u -L "$E2E_SOCKET" attach -t "$1"
}

# Waits until two captures agree: same_screens WHAT COMMAND_A COMMAND_B.
same_screens() {
  local end=$((SECONDS + E2E_TIMEOUT)) a b
  until a=$(eval "$2") && b=$(eval "$3") && [ -n "$a" ] && [ "$a" = "$b" ]; do
    if ((SECONDS >= end)); then
      diff <(printf '%s\n' "$a") <(printf '%s\n' "$b") >&2 || true
      fail "$1"
      return 1
    fi
    sleep 0.05
  done
}

# Plays 38 turns on TERM under script, up to the prompt of the last turn, then replays
# the bytes: replay_game TERM.
replay_game() {
  local term=$1 log=$E2E_WORK/typescript-$1 bytes=$E2E_WORK/bytes-$1
  echo "== TERM=$term: 38 turns, recorded"
  fresh_game_directory
  local here=$PWD
  cd "$GAME_DIR"
  start_command "$term" C.UTF-8 script -q -f -e -c "'$KUBOLAN' KUBOLAN.CFG" "$log"
  cd "$here"
  sign_in Eve
  local game category
  for game in 1 2 3; do
    for category in 1 2 3 4 5 6 7 8 9 A B C D; do
      [ "$game$category" = 3D ] || score_box "$category" "$game"
    done
  done
  wait_for 'Change How Many Dice\?:'
  wait_still "$log"
  game_bytes "$log" >"$bytes"
  if [ "$term" = xterm-256color ]; then
    grep -qaP '\e\[[0-9]+X' "$bytes" || fail "no ech in the bytes of $term"
  elif grep -qaP '\e\[[0-9]+[Xb]' "$bytes"; then
    fail "ech or rep sent to $term, whose entry has neither"
  fi

  echo "== TERM=$term: $(stat -c %s "$bytes") bytes replayed at once"
  # The pane passes the bytes as they are, adding no carriage return to a line feed.
  e2e_tmux kill-session -t r >/dev/null 2>&1 || true
  e2e_tmux new-session -d -x 80 -y 25 -s r "stty raw -echo; cat '$bytes'; exec sleep 600"
  same_screens "the replayed bytes of $term do not leave the live screen" \
    'e2e_tmux capture-pane -p -e -N -t "$E2E_PANE"' 'e2e_tmux capture-pane -p -e -N -t r'
  [ "$(cursor_of r)" = "$(cursor_of "$E2E_PANE")" ] ||
    fail "the replayed cursor of $term is at $(cursor_of r), the live one at $(cursor_of "$E2E_PANE")"
  # Both as a player sees them, the erases of bce included.
  view_session "$E2E_PANE" live
  view_session r replayed
  same_screens "the replayed screen of $term does not look like the live one" \
    'view_tmux capture-pane -p -e -N -t live' 'view_tmux capture-pane -p -e -N -t replayed'
  send C-c
  wait_until_dead
  e2e_tmux kill-session -t r
}

replay_game tmux-256color
replay_game xterm-256color

echo "== KUBOLAN_NO_REP_ECH: no ech and no rep, and the terminal check names the setting"
log=$E2E_WORK/typescript-plain
fresh_game_directory
cd "$GAME_DIR"
start_command xterm-256color C.UTF-8 env KUBOLAN_NO_REP_ECH=1 \
  script -q -f -e -c "'$KUBOLAN' KUBOLAN.CFG" "$log"
cd - >/dev/null
sign_in Eve
score_box 1 1
quit_without_saving y
wait_until_dead
game_bytes "$log" >"$E2E_WORK/bytes-plain"
if grep -qaP '\e\[[0-9]+[Xb]' "$E2E_WORK/bytes-plain"; then
  fail "ech or rep sent with KUBOLAN_NO_REP_ECH=1"
fi
start_command xterm-256color C.UTF-8 "$KUBOLAN" --check-terminal
wait_for 'Press any key to end'
capture_text | grep -q 'KUBOLAN_NO_REP_ECH=1' || fail "the terminal check does not name KUBOLAN_NO_REP_ECH"
send x
wait_until_dead
expect_status 0

echo "whole_game_replay: ok"
