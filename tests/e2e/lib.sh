# Library of the end-to-end scenarios: sourced by tests/e2e/*_test.sh, it runs a program
# in a tmux pane of its own server (own socket and configuration), types keys into it,
# reads its screen back as text and as colours, and checks how it leaves the terminal.
#
#   source "$(dirname "$0")/lib.sh"
#   start_game                      # kubolan KUBOLAN.CFG in a fresh game directory
#   wait_for 'RETURN'
#   send Enter; send_text 'ALICE'; send Enter
#   expect_colours 1 34 78 0 7      # row 1, columns 34-78: black on light grey
#   ...
#   wait_until_dead; expect_status 0; check_terminal_hygiene
#
# Below the machinery stand the moves of a player that the scenarios share: signing in
# (sign_in, enter_name), scoring boxes (score_box, score_every_box), quitting
# (quit_without_saving, quit_to_save_question), and finding the saved game (saved_file)
# and checking it (expect_sound_save).
#
# The binary is $KUBOLAN and the shipped files are in $KUBO_DATA (ctest sets both);
# by default the build/ and data/ of this checkout. Every scenario gets its own work
# directory ($E2E_WORK) and tmux server, both removed on exit with the server's socket;
# E2E_KEEP=1 keeps the work directory. Functions that check something print what they saw and return 1 when it
# is wrong, so a scenario under `set -e` stops at the first fault.

set -euo pipefail
# The scenario itself reads the screens in UTF-8, so that a glyph is one character to
# grep, sed and bash.
export LC_ALL=C.UTF-8

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ROOT=$(cd "$E2E_HERE/../.." && pwd)
KUBOLAN=${KUBOLAN:-$E2E_ROOT/build/kubolan}
KUBO_DATA=${KUBO_DATA:-$E2E_ROOT/data}
E2E_TIMEOUT=${E2E_TIMEOUT:-10}      # seconds a wait lasts unless told otherwise
E2E_SIZE=${E2E_SIZE:-80x25}         # the pane's size at start
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kubo-e2e.XXXXXX")
E2E_SOCKET="kubo-e2e-$$-${RANDOM}"
# Where tmux puts the server's socket for -L; the server leaves it behind when it ends.
E2E_SOCKET_PATH="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
E2E_PANE=g                          # the one session (and pane) of the scenario
E2E_RESULT=$E2E_WORK/result         # what pane_shell.sh records about the program
E2E_BOLD_BRIGHT=0                   # set by start_* for terminals of eight colours
GAME_DIR=$E2E_WORK/game             # the game directory of start_game

# The server's own configuration: keep a dead pane on screen with its exit status, no
# status line (so the pane is the whole 80x25 window), no history to scroll into; the
# server stays up between one scenario's sessions, or a new session could reach a
# server that is just exiting after the old one was killed.
cat >"$E2E_WORK/tmux.conf" <<'EOF'
set -s exit-empty off
set -g remain-on-exit on
set -g status off
set -g default-terminal tmux-256color
set -g history-limit 0
set -g escape-time 0
EOF

# Runs tmux on the scenario's own server. The server and client need a UTF-8 locale,
# or the pane stores blocks and squares as "_".
e2e_tmux() {
  LC_ALL=C.UTF-8 tmux -u -L "$E2E_SOCKET" -f "$E2E_WORK/tmux.conf" "$@"
}

# Ends the tmux server, removes its socket and the work directory (kept with
# E2E_KEEP=1). It runs on every way out of a scenario: its end, a failed check under
# set -e, and a signal (bash runs the EXIT trap for those too).
e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -f "$E2E_SOCKET_PATH"
  if [ "${E2E_KEEP:-0}" = 1 ]; then
    echo "work directory kept: $E2E_WORK" >&2
  else
    rm -rf "$E2E_WORK"
  fi
}
trap e2e_cleanup EXIT

# Reports a failed check on standard error and returns 1.
fail() {
  echo "FAIL: $*" >&2
  return 1
}

# Starts a command in the pane at 80x25 (or E2E_SIZE=WxH) with the given TERM and
# locale, through pane_shell.sh: start_command TERM LOCALE COMMAND [ARGUMENTS...].
# The command runs in the current directory.
start_command() {
  local term=$1 locale=$2
  shift 2
  local width=${E2E_SIZE%x*} height=${E2E_SIZE#*x}
  E2E_BOLD_BRIGHT=0
  if [ "$(tput -T "$term" colors 2>/dev/null || echo 8)" -lt 16 ]; then
    E2E_BOLD_BRIGHT=1
  fi
  rm -rf "$E2E_RESULT"
  mkdir -p "$E2E_RESULT"
  e2e_tmux kill-session -t "$E2E_PANE" >/dev/null 2>&1 || true
  # Given as several arguments, the command runs without a shell reading it again.
  e2e_tmux new-session -d -x "$width" -y "$height" -s "$E2E_PANE" -c "$PWD" \
    env TERM="$term" LANG="$locale" LC_ALL="$locale" \
    bash -m "$E2E_HERE/pane_shell.sh" "$E2E_RESULT" "$@"
  wait_for_file "$E2E_RESULT/pid"
}

# Makes $GAME_DIR afresh with the shipped files in it.
fresh_game_directory() {
  rm -rf "$GAME_DIR"
  mkdir -p "$GAME_DIR"
  cp "$KUBO_DATA"/KUBOLAN.* "$GAME_DIR"/
}

# Makes a fresh game directory with the shipped files and starts the game there:
# start_game [TERM [LOCALE [ARGUMENTS...]]], by default tmux-256color, C.UTF-8 and the
# configuration file KUBOLAN.CFG.
start_game() {
  local term=${1:-tmux-256color} locale=${2:-C.UTF-8}
  shift $(($# < 2 ? $# : 2))
  [ $# -gt 0 ] || set -- KUBOLAN.CFG
  [ -x "$KUBOLAN" ] || fail "no game binary at $KUBOLAN" || return 1
  fresh_game_directory
  local here=$PWD
  cd "$GAME_DIR"
  start_command "$term" "$locale" "$KUBOLAN" "$@"
  cd "$here"
}

# Starts the game again in the game directory of the last start_game, with what the
# earlier runs left there: restart_game [TERM [LOCALE]].
restart_game() {
  local here=$PWD
  cd "$GAME_DIR" || return 1
  start_command "${1:-tmux-256color}" "${2:-C.UTF-8}" "$KUBOLAN" KUBOLAN.CFG
  cd "$here" || return 1
}

# The process id of the program in the pane (for kill -TERM and the like).
program_pid() {
  cat "$E2E_RESULT/pid"
}

# Waits until a file exists: wait_for_file PATH [SECONDS].
wait_for_file() {
  local end=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  while [ ! -e "$1" ]; do
    ((SECONDS < end)) || fail "no $1 after ${2:-$E2E_TIMEOUT} s" || return 1
    sleep 0.02
  done
}

# Prints the screen as text, one line per row, trailing blanks removed.
capture_text() {
  e2e_tmux capture-pane -p -t "$E2E_PANE"
}

# Prints the screen with its SGR colour sequences (they appear only where the colours
# change; cells.py reads them). -N keeps the blanks at the end of each row, whose
# background would otherwise be lost.
capture_ansi() {
  e2e_tmux capture-pane -p -e -N -t "$E2E_PANE"
}

# Prints the screen dump used by failure reports: numbered rows between rulers.
dump_screen() {
  echo "---- screen ($(pane_status)) ----"
  capture_text | awk '{ printf "%2d|%s\n", NR, $0 }'
  echo "----"
}

# Waits until some row of the screen matches an extended regular expression:
# wait_for REGEX [SECONDS]. On a timeout it prints the screen and fails.
wait_for() {
  local end=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  until capture_text | grep -Eq -- "$1"; do
    if ((SECONDS >= end)); then
      dump_screen >&2
      fail "no screen matched /$1/ within ${2:-$E2E_TIMEOUT} s"
      return 1
    fi
    sleep 0.02
  done
}

# Waits until no row of the screen matches: wait_gone REGEX [SECONDS].
wait_gone() {
  local end=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  while capture_text | grep -Eq -- "$1"; do
    if ((SECONDS >= end)); then
      dump_screen >&2
      fail "/$1/ still on screen after ${2:-$E2E_TIMEOUT} s"
      return 1
    fi
    sleep 0.02
  done
}

# Sends keys by their tmux names (Enter, Escape, BSpace, Up, F1, C-c, ...).
send() {
  e2e_tmux send-keys -t "$E2E_PANE" "$@"
}

# Types a text literally.
send_text() {
  e2e_tmux send-keys -t "$E2E_PANE" -l -- "$1"
}

# Sends a signal to the program: send_signal TERM.
send_signal() {
  kill -s "$1" "$(program_pid)"
}

# Resizes the pane's window: resize_pane WIDTH HEIGHT.
resize_pane() {
  e2e_tmux resize-window -t "$E2E_PANE" -x "$1" -y "$2"
}

# Prints "DEAD STATUS ALTERNATE CURSOR": whether the program in the pane has ended (1/0),
# its exit status (128+n after signal n; "-" while it runs), whether the pane shows the
# alternate screen (1/0) and whether the cursor is visible (1/0). The shell around the
# program outlives it (pane_shell.sh), so "dead" is read from what that shell recorded,
# or from tmux should the shell itself have died.
pane_status() {
  local dead status alternate cursor tmux_state
  tmux_state=$(e2e_tmux display-message -p -t "$E2E_PANE" \
    '#{pane_dead}:#{pane_dead_status}:#{alternate_on}:#{cursor_flag}')
  IFS=: read -r dead status alternate cursor <<<"$tmux_state"
  if [ -e "$E2E_RESULT/status" ]; then
    dead=1
    status=$(cat "$E2E_RESULT/status")
  elif [ "$dead" != 1 ]; then
    status=-
  fi
  echo "$dead $status $alternate $cursor"
}

# Waits until the program in the pane has ended: wait_until_dead [SECONDS].
wait_until_dead() {
  local end=$((SECONDS + ${1:-$E2E_TIMEOUT}))
  until [ "$(pane_status | cut -d' ' -f1)" = 1 ]; do
    if ((SECONDS >= end)); then
      dump_screen >&2
      fail "the program still runs after ${1:-$E2E_TIMEOUT} s"
      return 1
    fi
    sleep 0.02
  done
}

# Checks the exit status of the ended program: expect_status STATUS.
expect_status() {
  local got
  got=$(pane_status | cut -d' ' -f2)
  [ "$got" = "$1" ] || fail "exit status $got, expected $1" || return 1
}

# Prints row R of the screen (1 to 25) as text, trailing blanks removed.
row_text() {
  capture_text | sed -n "$1p"
}

# Checks the text of a row: expect_row ROW TEXT (trailing blanks do not count).
expect_row() {
  local got want
  got=$(row_text "$1")
  want=$(printf '%s' "$2" | sed 's/ *$//')
  [ "$got" = "$want" ] || {
    dump_screen >&2
    fail "row $1 is \"$got\", expected \"$want\""
  }
}

# Runs cells.py on the current screen: cells COMMAND [ARGUMENTS...].
cells() {
  local options=()
  [ "$E2E_BOLD_BRIGHT" = 1 ] && options+=(--bold-bright)
  capture_ansi | python3 "$E2E_HERE/cells.py" "${options[@]}" "$@"
}

# Prints the colours of one cell as FG/BG in PC colours: colour_at ROW COLUMN.
colour_at() {
  cells region "$1" "$2" "$2"
}

# Checks that every cell of a row's columns has the given colours, in PC numbers
# (foreground 0-15, +16 blinking; background 0-7; "d" the terminal's default):
# expect_colours ROW FROM TO FG BG.
expect_colours() {
  local got
  got=$(cells region "$1" "$2" "$3")
  [ "$got" = "$4/$5" ] || {
    dump_screen >&2
    cells colours | sed -n "$1p" >&2
    fail "row $1 columns $2-$3 are $got, expected $4/$5"
  }
}

# Checks the terminal as the program left it, from the shell that ran it in the pane:
# `stty -a` shows echo and icanon on, the alternate screen is off and the cursor
# visible. Waits for the program to end first.
check_terminal_hygiene() {
  wait_for_file "$E2E_RESULT/status" || return 1
  local settings faults=()
  settings=" $(tr -s ';\n' '  ' <"$E2E_RESULT/stty") "
  [[ $settings == *" echo "* ]] || faults+=("echo is off")
  [[ $settings == *" icanon "* ]] || faults+=("icanon is off")
  wait_until_dead || return 1
  local status
  read -r -a status <<<"$(pane_status)"
  [ "${status[2]}" = 0 ] || faults+=("the alternate screen is still on")
  [ "${status[3]}" = 1 ] || faults+=("the cursor is hidden")
  if [ ${#faults[@]} -gt 0 ]; then
    cat "$E2E_RESULT/stty" >&2
    fail "terminal left unclean: ${faults[*]}"
    return 1
  fi
}

# ---- A player's moves in the game ----

# Types a name at the sign-in from the title screen without waiting out its pause (a
# key pressed during it is kept): enter_name NAME. Ends once the name is entered; what
# follows (the board, a saved game loading, an error) is for the caller to wait for.
enter_name() {
  wait_for 'K U B O   L A N D I A'
  send Enter
  wait_for "Enter Player's Name"
  send_text "$1"
  send Enter
}

# Signs in from the title screen: sign_in NAME. Ends at the first command prompt.
sign_in() {
  enter_name "$1"
  wait_for 'Change How Many Dice\?:'
}

# Scores the dice on the board in a box from the command prompt: score_box CATEGORY
# GAME (CATEGORY one of 1-9, A-D; GAME 1-3). Ends when the next turn's prompt is up,
# or at the end of the game when the last box was filled.
score_box() {
  send_text p
  wait_for 'Choose Category \(1-9,A-D\):'
  send_text "$1"
  wait_for 'Choose Game \(1-3\):'
  send_text "$2"
  wait_for 'Change How Many Dice\?:|THE GAME IS OVER|Top Player List|Play Another'
}

# Scores the dice of each turn in the next box, game 1 from aces to chance, then games
# 2 and 3: score_every_box. Ends at the end of the game.
score_every_box() {
  local game category
  for game in 1 2 3; do
    for category in 1 2 3 4 5 6 7 8 9 A B C D; do
      score_box "$category" "$game"
    done
  done
}

# Q at the command prompt and the quit question answered yes with KEY (Enter or y, by
# its tmux name): quit_to_save_question KEY. Ends at the save question.
quit_to_save_question() {
  send_text q
  wait_for 'Want to Quit\?'
  send "$1"
  wait_for 'Next Time You Play\?'
}

# Quits from the command prompt without saving and declines the top-players list, after
# which the program ends: quit_without_saving KEY, KEY the yes to the quit question.
quit_without_saving() {
  quit_to_save_question "$1"
  send_text n
  wait_for 'Do You Want to View the Top Player List\?'
  send_text n
}

# Checks that the save file FILE of the game directory holds a whole game as the
# game reads it back, by the game's own check of its files: expect_sound_save FILE.
expect_sound_save() {
  local listing
  listing=$("$KUBOLAN" --check-files "$GAME_DIR" 2>&1) || true
  grep -q "^$1  ok: " <<<"$listing" || fail "--check-files does not find $1 sound: $listing"
}

# Prints the save file that the save index names for NAME (five letters at the most,
# in capitals), and fails unless the index is that one line: NAME filled to 30
# characters, the file (NAME filled to five with "@", three digits, ".SAV") and the
# date: saved_file NAME.
saved_file() {
  local name=$1 stem pattern index
  stem=$(printf '%-5s' "$name" | tr ' ' '@')
  pattern="^$(printf '%-30s' "$name"),(${stem}[2-9][0-9][0-9]\\.SAV),[0-9]{6}\$"
  index=$(tr -d '\r' <"$GAME_DIR/KUBOLAN.INX")
  [[ $index =~ $pattern ]] ||
    fail "the save index reads \"$index\"" || return 1
  echo "${BASH_REMATCH[1]}"
}
