#!/usr/bin/env python3
"""Reads what `tmux capture-pane -p -e` printed and turns it into a grid of cells.

Each cell has a character, a foreground and a background, given in the PC text colours
of the game: foreground 0 to 15 (+16 when blinking), background 0 to 7 (8 to 15 for a
bright background), "d" for the terminal's default colour that nothing set, "x<n>" for
a 256-colour index outside the 16 and "#rrggbb" for a direct colour. capture-pane
writes an SGR sequence only where the attributes change, also across line ends, so the
output is read as one stream.

Usage: cells.py [--bold-bright] [--width N] [--height N] COMMAND [ARGS] < capture
  text                    the rows as text, trailing blanks removed
  colours                 each row as runs "FROM-TO:FG/BG" of equal colours
  region ROW FROM TO      the colour pairs in row ROW, columns FROM to TO (counted
                          from 1), each once, in order of first appearance
--bold-bright reads bold with a base foreground as its bright form (terminals with
eight colours show the bright foregrounds that way).
"""

import argparse
import re
import sys
import unicodedata

# PC colour numbers of the eight ANSI colours, in ANSI order (black, red, green,
# yellow, blue, magenta, cyan, white).
ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
# The alternate character set: shift out (SO) and shift in (SI) around its cells, or
# the designation of the DEC graphics set to G0; tmux shows its cells by this table.
CHARSET = re.compile(r"\x0e|\x0f|\x1b\(([0B])")
ACS_GLYPHS = {
    "`": "\u25c6", "a": "\u2592", "f": "\u00b0", "g": "\u00b1", "h": "\u2591",
    "j": "\u2518", "k": "\u2510", "l": "\u250c", "m": "\u2514", "n": "\u253c",
    "q": "\u2500", "t": "\u251c", "u": "\u2524", "v": "\u2534", "w": "\u252c",
    "x": "\u2502", "~": "\u00b7", "0": "\u2588",
}
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07\x1b]*(\x07|\x1b\\)|.)")


class Attributes:
    """The attributes in force at one point of the stream."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # None: default; int 0-15: ANSI; str: other forms
        self.bg = None
        self.bold = False
        self.blink = False
        self.reverse = False

    def copy(self):
        other = Attributes()
        other.__dict__.update(self.__dict__)
        return other


def extended_colour(params, i):
    """Reads a 38/48 colour starting at params[i]; returns (colour, next index)."""
    if i + 1 < len(params) and params[i + 1] == 5 and i + 2 < len(params):
        n = params[i + 2]
        return (n if n < 16 else "x%d" % n), i + 3
    if i + 1 < len(params) and params[i + 1] == 2 and i + 4 < len(params):
        r, g, b = params[i + 2:i + 5]
        return "#%02x%02x%02x" % (r, g, b), i + 5
    return None, len(params)


def apply_sgr(attributes, text):
    """Applies the parameters of one SGR sequence."""
    params = [int(p) if p else 0 for p in re.split(r"[;:]", text)] if text else [0]
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            attributes.reset()
        elif p == 1:
            attributes.bold = True
        elif p == 22:
            attributes.bold = False
        elif p in (5, 6):
            attributes.blink = True
        elif p == 25:
            attributes.blink = False
        elif p == 7:
            attributes.reverse = True
        elif p == 27:
            attributes.reverse = False
        elif 30 <= p <= 37:
            attributes.fg = p - 30
        elif 90 <= p <= 97:
            attributes.fg = p - 90 + 8
        elif p == 39:
            attributes.fg = None
        elif 40 <= p <= 47:
            attributes.bg = p - 40
        elif 100 <= p <= 107:
            attributes.bg = p - 100 + 8
        elif p == 49:
            attributes.bg = None
        elif p in (38, 48):
            colour, i = extended_colour(params, i)
            if p == 38:
                attributes.fg = colour
            else:
                attributes.bg = colour
            continue
        i += 1


def pc_colour(ansi):
    """The PC number of an ANSI colour 0-15, or the colour's text otherwise."""
    if ansi is None:
        return "d"
    if isinstance(ansi, int):
        return ANSI_TO_PC[ansi % 8] + (8 if ansi >= 8 else 0)
    return ansi


def colour_pair(attributes, bold_bright):
    """The cell's colours as the player sees them: "FG/BG"."""
    fg, bg = attributes.fg, attributes.bg
    if attributes.reverse:
        fg, bg = bg, fg
    fg_pc, bg_pc = pc_colour(fg), pc_colour(bg)
    if bold_bright and attributes.bold and isinstance(fg_pc, int) and fg_pc < 8:
        fg_pc += 8
    if attributes.blink and isinstance(fg_pc, int):
        fg_pc += 16
    return "%s/%s" % (fg_pc, bg_pc)


def read_cells(stream, width, height, bold_bright):
    """Returns rows of (character, "FG/BG") cells, blank default cells where nothing is."""
    blank = (" ", "d/d")
    rows = [[blank] * width for _ in range(height)]
    attributes = Attributes()
    alternate = False
    for r, line in enumerate(stream.split("\n")[:height]):
        column = 0
        pos = 0
        while pos < len(line):
            match = CHARSET.match(line, pos)
            if match:
                if match.group(0) in ("\x0e", "\x0f"):
                    alternate = match.group(0) == "\x0e"
                else:
                    alternate = match.group(1) == "0"
                pos = match.end()
                continue
            if line[pos] == "\x1b":
                match = SGR.match(line, pos)
                if match:
                    apply_sgr(attributes, match.group(1))
                    pos = match.end()
                    continue
                match = OTHER_ESCAPE.match(line, pos)
                pos = match.end() if match else pos + 1
                continue
            char = line[pos]
            pos += 1
            if alternate:
                char = ACS_GLYPHS.get(char, char)
            if unicodedata.combining(char):
                continue
            cell_width = 2 if unicodedata.east_asian_width(char) in ("W", "F") else 1
            if column + cell_width <= width:
                rows[r][column] = (char, colour_pair(attributes, bold_bright))
                if cell_width == 2:
                    rows[r][column + 1] = ("", rows[r][column][1])
            column += cell_width
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bold-bright", action="store_true")
    parser.add_argument("--width", type=int, default=80)
    parser.add_argument("--height", type=int, default=25)
    parser.add_argument("command", choices=["text", "colours", "region"])
    parser.add_argument("args", nargs="*", type=int)
    options = parser.parse_args()
    # tmux writes UTF-8 whatever the locale of this script.
    stream = sys.stdin.buffer.read().decode("utf-8", errors="replace")
    sys.stdout.reconfigure(encoding="utf-8")
    rows = read_cells(stream, options.width, options.height, options.bold_bright)

    if options.command == "text":
        for row in rows:
            print("".join(char for char, _ in row).rstrip(" "))
    elif options.command == "colours":
        for row in rows:
            runs = []
            start = 0
            for c in range(1, options.width + 1):
                if c == options.width or row[c][1] != row[start][1]:
                    runs.append("%d-%d:%s" % (start + 1, c, row[start][1]))
                    start = c
            print(" ".join(runs))
    else:
        if len(options.args) != 3:
            parser.error("region needs ROW FROM TO")
        row, first, last = options.args
        if not (1 <= row <= options.height and 1 <= first <= last <= options.width):
            parser.error("region outside the screen")
        seen = []
        for _, pair in rows[row - 1][first - 1:last]:
            if pair not in seen:
                seen.append(pair)
        print(" ".join(seen))


if __name__ == "__main__":
    main()
