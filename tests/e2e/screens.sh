# Screen pictures for the end-to-end scenarios, sourced after lib.sh: whole screens
# compared with the fixture pictures under tests/fixtures/e2e/ (text and colours,
# screen_fixture.py), the dice read from their pips, the scores of boxes by the rules
# and checks of a text within a row. The moves of a player are in lib.sh.
#
#   expect_screen title                   # polls until the screen is the picture
#   expect_screen board_first --dice      # the dice places left out
#   read -r -a dice <<<"$(read_dice)"     # five faces, 1 to 6
#
# E2E_UPDATE=1 writes the pictures from the screens instead (to make a new fixture;
# read it through against the game's own pictures before keeping it). A picture with
# placeholders for values the dice decide (the "%%%t" of a total) gets them back by
# hand, with the colour of its text on their cells.

E2E_FIXTURES=$E2E_ROOT/tests/fixtures/e2e

# Runs screen_fixture.py on the current screen: picture COMMAND [OPTIONS...].
picture() {
  local options=()
  [ "$E2E_BOLD_BRIGHT" = 1 ] && options+=(--bold-bright)
  capture_ansi | python3 "$E2E_HERE/screen_fixture.py" "${options[@]}" "$@"
}

# Waits until the screen is the fixture picture NAME and fails with the rows that
# differ when it does not become it: expect_screen NAME [--dice] [--set T=V]...
# [--glyphs A=B]...
expect_screen() {
  local name=$1
  shift
  local fixture=$E2E_FIXTURES/$name
  if [ "${E2E_UPDATE:-0}" = 1 ]; then
    # The picture is taken once the screen has stood still for half a second.
    local before now
    before=$(capture_ansi)
    while sleep 0.5 && now=$(capture_ansi) && [ "$now" != "$before" ]; do before=$now; done
    picture "$@" write "$fixture"
    return 0
  fi
  local end=$((SECONDS + E2E_TIMEOUT))
  until picture "$@" check "$fixture" >"$E2E_WORK/picture.txt"; do
    if ((SECONDS >= end)); then
      dump_screen >&2
      cat "$E2E_WORK/picture.txt" >&2
      fail "the screen is not the picture $name"
      return 1
    fi
    sleep 0.05
  done
}

# Prints the five dice on the board, read from their pips (0: an empty place); fails
# when a place holds no face.
read_dice() {
  picture dice || fail "the dice places hold no faces"
}

# Prints a number right-aligned in a field: field WIDTH NUMBER.
field() {
  printf "%${1}s" "$2"
}

# Prints the score of the dice (five faces) in a category (1-9, A-D), by the game's
# rules; the scenarios compare it with the board.
box_score() {
  local category=$1
  shift
  python3 - "$category" "$@" <<'EOF'
import sys
category, dice = sys.argv[1], [int(d) for d in sys.argv[2:]]
counts = [dice.count(face) for face in range(1, 7)]
faces = set(dice)
def run(n):
    return any(all(f in faces for f in range(s, s + n)) for s in range(1, 8 - n))
score = {
    "7": sum(dice) if max(counts) >= 3 else 0,
    "8": sum(dice) if max(counts) >= 4 else 0,
    "9": 25 if sorted(counts)[-2:] == [2, 3] else 0,
    "A": 30 if run(4) else 0,
    "B": 40 if run(5) else 0,
    "C": 50 if max(counts) == 5 else 0,
    "D": sum(dice),
}
if category in "123456":
    print(int(category) * counts[int(category) - 1])
else:
    print(score[category])
EOF
}

# Checks a text within a row: expect_cells ROW COLUMN TEXT.
expect_cells() {
  local got
  got=$(capture_text | sed -n "$1p")
  got="${got}$(printf '%80s' '')"
  got=${got:$(($2 - 1)):${#3}}
  [ "$got" = "$3" ] || {
    dump_screen >&2
    fail "row $1 from column $2 is \"$got\", expected \"$3\""
  }
}
