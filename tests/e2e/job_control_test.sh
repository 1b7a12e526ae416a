#!/usr/bin/env bash
# Ctrl-Z and fg with the game under a parent that does not exec it, as under make or a
# script: the parent and the game stop together, the shell takes the terminal back,
# and fg brings back a board that plays on with the same dice, at any moment (at a
# prompt, right after a key, during a pause). Then the same under `make play` itself,
# in a fresh play directory with the tree already built; and a stopped game whose
# window is closed ends.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"
E2E_TIMEOUT=20

# The process id of the game started by the process PARENT: game_under PARENT.
game_under() {
  ps -o pid=,comm= --ppid "$1" | awk '$2 == "kubolan" { print $1 }'
}

# Waits until PARENT has started the game and prints its process id.
wait_game_under() {
  local end=$((SECONDS + E2E_TIMEOUT)) pid
  until pid=$(game_under "$1") && [ -n "$pid" ]; do
    ((SECONDS < end)) || fail "no game under process $1" || return 1
    sleep 0.02
  done
  echo "$pid"
}

# The state letter of a process (R, S, T, Z...), "gone" when it has ended and been reaped.
process_state() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || {
    echo gone
    return 0
  }
  stat=${stat##*) }
  echo "${stat%% *}"
}

# How often process PID has given up the processor: it grows whenever the process ran.
switches() {
  awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"
}

# Waits until the state of process PID matches REGEX: wait_state PID REGEX.
wait_state() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until [[ $(process_state "$1") =~ ^($2)$ ]]; do
    ((SECONDS < end)) || fail "process $1 is $(process_state "$1"), not /$2/" || return 1
    sleep 0.02
  done
}

# Ctrl-Z, then, once the game is stopped, wipes the pane so that only a repaint can
# bring the board back, and continues the game with fg (any key pane_shell.sh
# reads): the board is back with the same dice, showing TEXT. suspend_and_fg TEXT
# (A key typed together with Ctrl-Z would be lost: the terminal empties its input
# queue for the signal, before the game has read the key.)
suspend_and_fg() {
  send C-z
  wait_for_file "$E2E_RESULT/stopped"
  wait_state "$GAME" T
  printf '\033[H\033[2J' >"$(e2e_tmux display-message -p -t "$E2E_PANE" '#{pane_tty}')"
  wait_gone 'Rolls Left'
  send Space
  wait_state "$GAME" '[RS]'
  wait_for "$1"
  wait_for 'Rolls Left'
  [ "$(read_dice)" = "$dice" ] || fail "the dice changed over the stop: $(read_dice), were $dice"
}

# Closes the pane's window while the game is stopped: the game gets SIGHUP, then
# SIGCONT, and ends; so does every PARENT.
close_while_stopped() {
  send C-z
  wait_state "$GAME" T
  e2e_tmux kill-session -t "$E2E_PANE"
  local pid
  for pid in "$GAME" "$@"; do wait_state "$pid" 'Z|gone'; done
}

echo "== under a parent shell: five stops at different moments"
rm -rf "$GAME_DIR"
mkdir -p "$GAME_DIR"
cp "$KUBO_DATA"/KUBOLAN.* "$GAME_DIR"/
here=$PWD
cd "$GAME_DIR" || exit 1
start_command tmux-256color C.UTF-8 sh -c \
  '"$0" KUBOLAN.CFG; echo "the parent goes on after $?"' "$KUBOLAN"
cd "$here" || exit 1
GAME=$(wait_game_under "$(program_pid)")
sign_in alice
dice=$(read_dice)
echo "-- at the command prompt"
suspend_and_fg 'Change How Many Dice\?:'
echo "-- right after a key that opens the quit question"
send_text q
wait_for 'Want to Quit\?'
suspend_and_fg 'Want to Quit\?'
send_text n
wait_for 'Change How Many Dice\?:'
echo "-- during the pause of a refusal"
send_text x
wait_for 'INVALID RESPONSE!!'
suspend_and_fg 'Rolls Left'
wait_for 'Change How Many Dice\?:'
echo "-- right after the redraw key"
send_text s
suspend_and_fg 'Change How Many Dice\?:'
expect_screen board_first --dice
echo "-- at the prompt for the dice to roll again"
send_text 1
wait_for 'Change Which Dice\?'
suspend_and_fg 'Change Which Dice\?'
echo "-- play goes on"
send_text 1
wait_for '1 Rolls Left'
score_box 1 1
wait_for '^\[1\] ACES +[0-9]+ +\.\. +\.\.'
kill -TERM "$GAME"
wait_for 'the parent goes on after 143'
wait_until_dead
expect_status 0
check_terminal_hygiene

echo "== continued in the background, as bg does: it draws nothing until fg"
start_game
GAME=$(program_pid)
sign_in bob
dice=$(read_dice)
send C-z
wait_for_file "$E2E_RESULT/stopped"
wait_state "$GAME" T
printf '\033[H\033[2J' >"$(e2e_tmux display-message -p -t "$E2E_PANE" '#{pane_tty}')"
wait_gone 'Rolls Left'
ran=$(switches "$GAME")
kill -CONT "$GAME"
# It stops again as a program touching the terminal from the background does, or,
# where its parent ignores SIGTTOU (as this pane's shell has it), waits, looking for
# the foreground now and then: either way after it has run a few times, nothing drawn.
end=$((SECONDS + E2E_TIMEOUT))
until [ "$(process_state "$GAME")" = T ] && [ "$(switches "$GAME")" != "$ran" ] ||
  [ "$(switches "$GAME")" -ge $((ran + 4)) ]; do
  [ -z "$(capture_text | tr -d ' \n')" ] || fail "the game drew from the background" || exit 1
  ((SECONDS < end)) || fail "the game continued in the background neither stopped nor waited"
  sleep 0.02
done
[ -z "$(capture_text | tr -d ' \n')" ] || fail "the game drew from the background"
send Space
wait_state "$GAME" '[RS]'
expect_screen board_first --dice
[ "$(read_dice)" = "$dice" ] || fail "the dice changed over the stop: $(read_dice), were $dice"

echo "== a stopped game whose window closes ends"
close_while_stopped

echo "== under make play, in a fresh play directory, the tree already built"
build_dir=$(dirname "$KUBOLAN")
build=$(realpath --relative-to="$E2E_ROOT" "$build_dir")
play_dir=$E2E_WORK/play
built() { stat -c '%n %Y' "$KUBOLAN" "$build_dir"/build.ninja "$build_dir"/CMakeCache.txt 2>/dev/null; }
before=$(built)
# -o deps: the packages are there already; make only checks the build. A make that
# runs the tests (make test) passes its own flags down the environment: not to this one.
start_command tmux-256color C.UTF-8 env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
  make -C "$E2E_ROOT" --no-print-directory -o deps play PLAY_DIR="$play_dir" BUILD="$build" JOBS=1
MAKE_PID=$(program_pid)
GAME=$(wait_game_under "$MAKE_PID")
sign_in carol
dice=$(read_dice)
[ -e "$play_dir/KUBOLAN.SCO" ] || fail "the game under make play does not run in $play_dir"
suspend_and_fg 'Change How Many Dice\?:'
send_text q
wait_for 'Want to Quit\?'
suspend_and_fg 'Want to Quit\?'
send_text n
wait_for 'Change How Many Dice\?:'
expect_screen board_first --dice
close_while_stopped "$MAKE_PID"
[ "$(built)" = "$before" ] || fail "make play built the tree again: $(built), was $before"

echo "job_control: ok"
