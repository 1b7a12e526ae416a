#!/usr/bin/env bash
# The shell that an end-to-end scenario runs in its tmux pane around the program under
# test, as a player's shell would: the program gets a process group of its own and the
# terminal. The shell records the program's process id, and after the program ended,
# its exit status and the terminal settings (`stty -a`) it left behind; then it stays,
# leaving the screen as the program left it.
# Usage: pane_shell.sh RESULT_DIR PROGRAM [ARGUMENTS...]
# Files in RESULT_DIR: pid, status, stty, shell.log; `stopped` while the program is
# stopped (Ctrl-Z): any key typed then continues it, as `fg` would.

# Job control puts the program in its own foreground process group, so the keys that
# raise signals (Ctrl-C, Ctrl-\, Ctrl-Z) reach the program alone. Only a shell started
# with -m hands the terminal to its jobs; `set -m` later does not.
[[ $- == *m* ]] || exec bash -m "$0" "$@"
result=$1
shift

# Keeps this shell alive when such a key raises a signal; a caught signal is reset to its
# default action in the program, so its own handling is unchanged.
trap ':' INT QUIT

# Job reports ("Stopped") go to the log, not onto the screen under test; the program
# keeps the pane's standard error.
exec 3>&2 2>"$result/shell.log"

# The terminal settings this shell started with, put back whenever the program stops,
# as an interactive shell does (this one would otherwise keep the settings a stopped
# job left, and put them back again when the job ends).
settings=$(stty -g)

# While the program is stopped, waits for a key, then continues it with fg; again for
# every later stop. Not a loop: a job that stops again in a loop's fg makes bash leave
# the loop at once.
continue_while_stopped() {
  [ -n "$(jobs -ps)" ] || return 0
  stty "$settings"
  echo stopped >"$result/stopped"
  read -r -s -n 1 _
  rm -f "$result/stopped"
  fg >/dev/null
  status=$?
  continue_while_stopped
}

# The inner shell writes its own process id, which the program keeps through exec.
bash -c 'echo $$ >"$0/pid"; exec "$@"' "$result" "$@" 2>&3 3>&-
status=$?
continue_while_stopped

stty -a >"$result/stty"
echo "$status" >"$result/status"
# Staying keeps the screen untouched: the notice tmux writes into a dead pane scrolls
# it up by a row.
exec sleep infinity
