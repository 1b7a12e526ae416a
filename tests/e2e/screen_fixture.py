#!/usr/bin/env python3
"""Compares a captured screen (`tmux capture-pane -p -e`) with a fixture picture, and
reads the dice of the board from their pips.

A fixture is two small files beside each other: NAME.txt, the 25 rows as text
(UTF-8, trailing blanks removed), and NAME.colours, each row as runs
"FROM-TO:FG/BG" of the colours as the player sees them (PC numbers, cells.py):
a blank shows no foreground, so its foreground reads "-"; the terminal's default
background, which a cleared screen shows, reads as the black (0) the game paints.

Usage: screen_fixture.py [--bold-bright] [--dice] [--text-only] [--glyphs FROM=TO...] COMMAND
  check FIXTURE   exit 1 and print the rows that differ when the screen is not the
                  picture
  write FIXTURE   write the picture of the screen (to make a fixture; read it
                  through against the game's own pictures before keeping it)
  dice            print the five dice read from their pips ("0" for an empty place);
                  exit 1 when a place holds no face or a pip is not light grey on black
--dice leaves the five dice places (rows 20 to 22) out of the picture: their text
reads "?" and their colours "?/0" (the background must still be black).
--text-only compares the text alone, for terminals without colours.
--glyphs FROM=TO (repeated) maps characters of the fixture before comparing, for
terminals that show other glyphs (the alternate character set).
--set TOKEN=VALUE (repeated) puts a value that the dice decided into the fixture's
placeholder TOKEN, a text of the field's width such as "%%%t"; the value must have the
same width, so the fixture's rows stay aligned.
A blank cell matches whatever foreground the fixture gives it (nobody sees it).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cells  # noqa: E402  (the capture reader beside this file)

WIDTH, HEIGHT = 80, 25
DICE_ROWS = (20, 21, 22)
DICE_COLUMNS = [34 + 6 * k for k in range(5)]  # first column of each die's place

# The pips of each face on its three rows, as the columns (0 to 4 from the place's
# first column) that hold a pip.
FACES = {
    1: ((), (2,), ()),
    2: ((0,), (), (4,)),
    3: ((0,), (2,), (4,)),
    4: ((0, 4), (), (0, 4)),
    5: ((0, 4), (2,), (0, 4)),
    6: ((0, 4), (0, 4), (0, 4)),
}


def in_dice_place(row, column):
    """Whether a cell (counted from 1) lies in one of the five dice places."""
    return row in DICE_ROWS and any(c <= column <= c + 4 for c in DICE_COLUMNS)


def shown_colour(char, pair):
    """A cell's colours as the player sees them."""
    fg, bg = pair.split("/")
    if char in (" ", ""):
        fg = "-"
    if bg == "d":
        bg = "0"
    return "%s/%s" % (fg, bg)


def picture(grid, mask_dice):
    """The text rows and colour rows of a grid of cells."""
    text, colours = [], []
    for r, row in enumerate(grid, start=1):
        chars, pairs = [], []
        for c, (char, pair) in enumerate(row, start=1):
            shown = shown_colour(char, pair)
            if mask_dice and in_dice_place(r, c):
                char, shown = "?", "?/" + shown.split("/")[1]
            chars.append(char if char else "")
            pairs.append(shown)
        text.append("".join(chars).rstrip(" "))
        # Blanks inside a text take its colours, so that the picture reads as the
        # texts the game writes ("29-49:2/0" for a spaced-out title).
        for c in range(1, WIDTH - 1):
            if pairs[c].startswith("-/"):
                before = pairs[c - 1]
                after = next((p for p in pairs[c + 1:] if not p.startswith("-/")), None)
                if before == after and before.split("/")[1] == pairs[c].split("/")[1]:
                    pairs[c] = before
        runs, start = [], 0
        for c in range(1, WIDTH + 1):
            if c == WIDTH or pairs[c] != pairs[start]:
                runs.append("%d-%d:%s" % (start + 1, c, pairs[start]))
                start = c
        colours.append(" ".join(runs))
    return text, colours


def read_fixture(path, glyphs):
    """The rows of a fixture file, 25 of them, glyphs mapped."""
    with open(path, encoding="utf-8") as f:
        rows = f.read().split("\n")
    if rows and rows[-1] == "":
        rows.pop()
    rows += [""] * (HEIGHT - len(rows))
    for old, new in glyphs:
        rows = [row.replace(old, new) for row in rows]
    return rows


def expand_runs(row):
    """The colours of the 80 cells of a colour row ("FROM-TO:FG/BG" runs)."""
    pairs = ["?/?"] * WIDTH
    for run in row.split():
        span, pair = run.split(":")
        first, last = (int(n) for n in span.split("-"))
        pairs[first - 1:last] = [pair] * (last - first + 1)
    return pairs


def colours_match(want, got):
    """Whether a cell shows the fixture's colours: the background always counts, the
    foreground only where the cell shows a character ("-" in the capture: a blank)."""
    want_fg, want_bg = want.split("/")
    got_fg, got_bg = got.split("/")
    if want_bg != got_bg:
        return False
    return got_fg in ("-", "?") or want_fg == "?" or want_fg == got_fg


def report_text(want, got):
    """Prints the text rows that differ; returns how many do."""
    bad = 0
    for r, (w, g) in enumerate(zip(want, got), start=1):
        if w != g:
            bad += 1
            print("text row %d differs:\n  want |%s|\n  got  |%s|" % (r, w, g))
    return bad


def report_colours(want, got):
    """Prints the colour rows whose cells differ; returns how many do."""
    bad = 0
    for r, (w, g) in enumerate(zip(want, got), start=1):
        wanted, shown = expand_runs(w), expand_runs(g)
        columns = [c + 1 for c in range(WIDTH) if not colours_match(wanted[c], shown[c])]
        if columns:
            bad += 1
            print("colour row %d differs from column %d:\n  want %s\n  got  %s"
                  % (r, columns[0], w, g))
    return bad


def substitute(rows, settings):
    """Puts the values of --set into the fixture's placeholders (same width each)."""
    for token, value in settings:
        if len(token) != len(value):
            raise SystemExit("--set %s=%r: the value must be %d characters wide"
                             % (token, value, len(token)))
        rows = [row.replace(token, value) for row in rows]
    return rows


def read_dice(grid):
    """The five dice from their pips, with the faults found."""
    values, faults = [], []
    for k, first in enumerate(DICE_COLUMNS, start=1):
        pips = []
        for row in DICE_ROWS:
            cols = []
            for offset in range(5):
                char, pair = grid[row - 1][first - 1 + offset]
                if char not in (" ", ""):
                    cols.append(offset)
                    if pair.split("/") != ["7", "0"] and pair.split("/") != ["7", "d"]:
                        faults.append("die %d: pip at row %d column %d is %s, not 7/0"
                                      % (k, row, first + offset, pair))
            pips.append(tuple(cols))
        pips = tuple(pips)
        if pips == ((), (), ()):
            values.append(0)
            continue
        face = [v for v, pattern in FACES.items() if pattern == pips]
        if not face:
            faults.append("die %d shows no face: %s" % (k, pips))
            values.append("?")
        else:
            values.append(face[0])
    return values, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bold-bright", action="store_true")
    parser.add_argument("--dice", action="store_true")
    parser.add_argument("--text-only", action="store_true")
    parser.add_argument("--glyphs", action="append", default=[])
    parser.add_argument("--set", action="append", default=[])
    parser.add_argument("command", choices=["check", "write", "dice"])
    parser.add_argument("fixture", nargs="?")
    options = parser.parse_args()
    stream = sys.stdin.buffer.read().decode("utf-8", errors="replace")
    sys.stdout.reconfigure(encoding="utf-8")
    grid = cells.read_cells(stream, WIDTH, HEIGHT, options.bold_bright)

    if options.command == "dice":
        values, faults = read_dice(grid)
        print(" ".join(str(v) for v in values))
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1 if faults else 0

    if not options.fixture:
        parser.error("%s needs a FIXTURE" % options.command)
    text, colours = picture(grid, options.dice)
    if options.command == "write":
        for suffix, rows in (("txt", text), ("colours", colours)):
            with open("%s.%s" % (options.fixture, suffix), "w", encoding="utf-8") as f:
                f.write("\n".join(rows) + "\n")
        return 0

    glyphs = [tuple(g.split("=", 1)) for g in options.glyphs]
    settings = [tuple(g.split("=", 1)) for g in options.set]
    want_text = substitute(read_fixture(options.fixture + ".txt", glyphs), settings)
    want_colours = read_fixture(options.fixture + ".colours", [])
    bad = report_text(want_text, text)
    if not options.text_only:
        bad += report_colours(want_colours, colours)
    if bad:
        print("screen differs from %s in %d rows" % (os.path.basename(options.fixture), bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
