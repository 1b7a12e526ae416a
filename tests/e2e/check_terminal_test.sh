#!/usr/bin/env bash
# The terminal check run in tmux: the chart's characters and colours read back from the
# pane, a stop and continue, the window resized smaller and larger again (the chart drawn
# again each time, as far as it fits), a start in a small window, the end by a key
# (unechoed) and by SIGTERM, and a sane terminal left to the shell each time.
set -euo pipefail
: "${KUBOLAN:?KUBOLAN must name the program}"

S=kubo-check-$$
C=$(mktemp)
printf 'set -g remain-on-exit on\nset -g default-terminal tmux-256color\n' >"$C"
# The server gets a UTF-8 locale of its own: without one it shows other glyphs.
T="env LC_ALL=C.UTF-8 tmux -L $S -f $C"
# The server leaves its socket behind when it ends.
trap '$T kill-server 2>/dev/null || true; rm -f "$C" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$S"' EXIT

fail() { echo "FAIL: $*" >&2; $T capture-pane -p -t "${pane:-g}" >&2 || true; exit 1; }

# Polls the pane until its text matches.
wait_for() {
  local end=$((SECONDS + ${2:-10}))
  while ((SECONDS < end)); do
    $T capture-pane -p -t "$pane" | grep -Eq -- "$1" && return 0
    sleep 0.05
  done
  fail "no '$1' on the screen"
}

# Runs a command at the shell prompt of the pane and waits for its marker.
shell() {
  $T send-keys -t "$pane" -l "$1; echo done-$2"
  $T send-keys -t "$pane" Enter
  wait_for "^done-$2"
}

check_sane() {
  shell 'clear; stty -a | tr " " "\n" | grep -Ex -- "-?(echo|icanon|isig|icrnl)" | tr "\n" " "; echo' "$1"
  local modes
  modes=$($T capture-pane -p -t "$pane" | head -1)
  [[ -n ${KUBO_E2E_DEBUG:-} ]] && echo "modes: $modes" >&2
  for mode in echo icanon isig icrnl; do
    grep -qw -- "$mode" <<<"$modes" || fail "terminal mode $mode not restored: $modes"
    grep -qw -- "-$mode" <<<"$modes" && fail "terminal mode $mode off: $modes"
  done
  [[ $($T display -p -t "$pane" '#{cursor_flag} #{keypad_flag}') == "1 0" ]] ||
    fail "cursor hidden or keypad mode left on"
}

# A shell in an 80x25 pane, standard input of tmux itself not a terminal.
$T new-session -d -x 80 -y 25 -s g \
  "env -i PATH=$PATH TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' bash --norc --noprofile" </dev/null
pane=g
wait_for '^\$'

# The chart.
$T send-keys -t "$pane" -l "clear; '$KUBOLAN' --check-terminal; echo status=\$?"
$T send-keys -t "$pane" Enter
wait_for 'Press any key to end'
screen=$($T capture-pane -p -t "$pane")
grep -q 'Terminal type: tmux-256color' <<<"$screen" || fail "terminal type not named"
grep -q 'Window: 80x25' <<<"$screen" || fail "window size not named"
grep -q '█████' <<<"$screen" || fail "no full blocks"
grep -q '■■■' <<<"$screen" || fail "no small squares"
grep -Eq '^back 7 +0 +1 +2 .* 15' <<<"$screen" || fail "colour chart incomplete"
ansi=$($T capture-pane -p -e -t "$pane")
grep -Eq $'\e\\[([0-9]+;)*9[0-7](;[0-9]+)*m' <<<"$ansi" || fail "no bright foreground"
grep -Eq $'\e\\[([0-9]+;)*5(;[0-9]+)*m' <<<"$ansi" || fail "no blinking text"
grep -Eq $'\e\\[([0-9]+;)*4[1-7](;[0-9]+)*m' <<<"$ansi" || fail "no coloured background"
[[ $($T display -p -t "$pane" '#{alternate_on}') == 0 ]] || fail "alternate screen in use"

# Stopped with Ctrl-Z: the shell gets a sane terminal; continued: the chart is back.
$T send-keys -t "$pane" C-z
wait_for 'Stopped'
check_sane stopped
# (The stopped job's own "echo" ran at the stop; the status now comes from fg.)
$T send-keys -t "$pane" -l 'clear; fg; echo status=$?'
$T send-keys -t "$pane" Enter
wait_for 'Press any key to end'
wait_for '█████'

# Resized without a key: the chart is drawn again for each size, as far as it fits,
# with a small window among the lacks; no notice stands in its place.
$T resize-window -t "$pane" -x 70 -y 20
wait_for 'Window: 70x20 \(too small: the game needs 80x25\)'
wait_for '^- a window smaller than 80x25 \(this one is 70x20\)'
screen=$($T capture-pane -p -t "$pane")
grep -Eq '^back 7 +0 +1 +2 ' <<<"$screen" || fail "no chart in the small window"
! grep -q 'KUBOLANDIA needs an 80x25 window' <<<"$screen" || fail "the notice in a small window"
[ "$(wc -L <<<"$screen")" -le 70 ] || fail "a row wider than the window"
$T resize-window -t "$pane" -x 80 -y 25
wait_for 'Window: 80x25 \(large enough\)'
wait_for 'Press any key to end'
! $T capture-pane -p -t "$pane" | grep -q 'a window smaller' || fail "small window still listed"

# A key ends it with status 0, unechoed; the chart stays above the prompt.
$T send-keys -t "$pane" x
wait_for '^status=0'
screen=$($T capture-pane -p -t "$pane")
grep -q 'KUBOLANDIA terminal check' <<<"$screen" || fail "chart wiped at the end"
grep -qx 'Press any key to end\.' <<<"$screen" || fail "the key was echoed: $(grep 'Press' <<<"$screen")"
check_sane after-key

# Started in a small window, it draws what fits at once, and a key ends it there.
$T resize-window -t "$pane" -x 60 -y 18
$T send-keys -t "$pane" -l "clear; '$KUBOLAN' --check-terminal; echo status=\$?"
$T send-keys -t "$pane" Enter
wait_for 'Window: 60x18 \(too small'
wait_for '^- a window smaller than 80x25 \(this one is 60x18\)'
$T send-keys -t "$pane" x
wait_for '^status=0'
check_sane small-window
$T resize-window -t "$pane" -x 80 -y 25

# SIGTERM ends it with status 143 and the terminal restored.
$T send-keys -t "$pane" -l "clear; '$KUBOLAN' --check-terminal; echo status=\$?"
$T send-keys -t "$pane" Enter
wait_for 'Press any key to end'
shell_pid=$($T display -p -t "$pane" '#{pane_pid}')
program_pid=$(ps -o pid= --ppid "$shell_pid" | tr -d ' ')
[[ -n $program_pid ]] || fail "program not found"
kill -TERM "$program_pid"
wait_for '^status=143'
check_sane after-term
echo "check_terminal_test: ok"
