#!/usr/bin/env bash
# The board on the terminal types of this machine whose entries differ most: vt100 and
# vt220 (no colours, and terminfo pads their sequences with delays such as "$<5>"),
# linux and screen (eight colours) and xterm-256color, in a locale without UTF-8 where
# the alternate character set draws the frame. Each board reads exactly as the
# picture, and no padding shows, neither during play nor after. The terminal check
# names what each terminal lacks, and a screen of light grey is grey to the bottom-right
# cell on each way the terminals offer to write it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screens.sh"

# Fails when terminfo padding shows anywhere on the screen.
expect_no_padding() {
  if capture_text | grep -q '\$<'; then
    dump_screen >&2
    fail "terminfo padding shown as text ($1)"
  fi
}

# Signs in on TERM in LOCALE, compares the board with its picture (the options go to
# expect_screen), and ends with Ctrl-C: board_on TERM LOCALE [OPTIONS...].
board_on() {
  local term=$1 locale=$2
  shift 2
  echo "== TERM=$term LC_ALL=$locale: the board"
  start_game "$term" "$locale"
  sign_in alice
  expect_screen board_first --dice "$@"
  expect_no_padding "$term, the board"
  send C-c
  wait_until_dead
  expect_status 130
  expect_no_padding "$term, after the end"
  check_terminal_hygiene
}

# No colours: the text alone. Their line-drawing sets have no block, shown as "#".
board_on vt100 C --text-only --glyphs '█=#'
board_on vt220 C --text-only --glyphs '█=#'
board_on linux C
board_on linux C.UTF-8
board_on screen C
board_on xterm-256color C --glyphs '█=#'
board_on xterm-256color C.UTF-8

# Leaves a game at once for the top-players offer, which clears the screen to light
# grey, the bottom-right cell too where the terminal offers a way to write it:
# grey_offer_on TERM LOCALE.
grey_offer_on() {
  echo "== TERM=$1 LC_ALL=$2: a screen of light grey"
  start_game "$1" "$2"
  sign_in alice
  quit_to_save_question y
  send_text n
  wait_for 'Do You Want to View the Top Player List\?'
}

# tmux keeps the background an erase leaves with bce (xterm-256color has it, and the
# game clears to light grey with one erase) but capture-pane does not show it. A
# client attached to the pane in a second tmux shows the pane as a player sees it; the
# screen is read from there while VIEWED is set.
VIEW_SOCKET="kubo-e2e-view-$$-${RANDOM}"
view_tmux() {
  LC_ALL=C.UTF-8 tmux -u -L "$VIEW_SOCKET" -f "$E2E_WORK/tmux.conf" "$@"
}
trap 'view_tmux kill-server >/dev/null 2>&1 || true; e2e_cleanup' EXIT
eval "pane_capture_ansi() $(declare -f capture_ansi | tail -n +2)"
capture_ansi() {
  if [ -n "${VIEWED:-}" ]; then
    view_tmux capture-pane -p -e -N -t v
  else
    pane_capture_ansi
  fi
}
view_pane() {
  view_tmux kill-session -t v >/dev/null 2>&1 || true
  view_tmux new-session -d -x 80 -y 25 -s v env TERM=tmux-256color LC_ALL=C.UTF-8 \
    tmux -u -L "$E2E_SOCKET" attach -t "$E2E_PANE"
  VIEWED=1
}

# Margins turned off (xterm-256color), a cell inserted (screen): the whole picture.
for term in xterm-256color screen; do
  grey_offer_on "$term" C.UTF-8
  [ "$term" = xterm-256color ] && view_pane
  expect_screen top_offer_after_quit
  VIEWED=
  send C-c
  wait_until_dead
done
# Neither: the cell stays as the clear left it, and nothing scrolled.
grey_offer_on pcansi C.UTF-8
[[ $(cells region 25 1 79) == */7 ]] || fail "row 25 is not light grey: $(cells region 25 1 79)"
[[ $(colour_at 25 80) == */d ]] || fail "the bottom-right cell was written: $(colour_at 25 80)"
expect_row 11 "                   Do You Want to View the Top Player List? <Y/n>"
send C-c
wait_until_dead

# Runs the terminal check on TERM in LOCALE and checks the rows from 18 on:
# check_on TERM LOCALE ROW18 ROW19 ...
check_on() {
  local term=$1 locale=$2
  shift 2
  echo "== TERM=$term LC_ALL=$locale: the terminal check"
  start_command "$term" "$locale" "$KUBOLAN" --check-terminal
  wait_for 'Press any key to end'
  expect_no_padding "$term, the terminal check"
  local row=18
  for text in "$@"; do
    expect_row "$row" "$text"
    row=$((row + 1))
  done
  send x
  wait_until_dead
  expect_status 0
  expect_no_padding "$term, after the terminal check"
}

check_on vt100 C \
  "This terminal has:" \
  "- no colours (everything shows in the terminal's own colours)" \
  "- neither UTF-8 nor a line-drawing block (the block shows as #)" \
  "" \
  "Press any key to end."
# An entry with automatic margins and no way around them.
check_on pcansi C.UTF-8 \
  "This terminal has:" \
  "- fewer than 16 colours (the bright ones are the dark ones in bold)" \
  "- no way to write the bottom-right cell (it stays blank)" \
  "" \
  "Press any key to end."
check_on tmux-256color C.UTF-8 \
  "If every colour differs, the blinking text blinks and both characters show," \
  "this terminal can show the game." \
  "" \
  "Press any key to end."

echo "terminal_types: ok"
