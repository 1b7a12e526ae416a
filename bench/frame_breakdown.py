#!/usr/bin/env python3
"""Shows what one frame of a replay file (tests/support/replay_file.h) sends, run by
run: each run of cells written in one go, with the move that reaches it, its colour
changes and its characters, and what each part costs in bytes; then the totals by kind,
and the bytes that a repeat of a character of several UTF-8 bytes would spare, which rep
gives only on a terminal that names itself as one whose repeat takes any character.

Usage: frame_breakdown.py FRAMES INDEX [INDEX...]   (keep the frames with
KUBO_BENCH_FRAMES_DIR=DIR when running kubolan_bench)
"""

import re
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from tmux_replay import read_frames  # noqa: E402

TOKEN = re.compile(rb"\x1b\[[0-9;?]*[@-~]|\x1b[()][0B]|\x1b.|[\x00-\x1f]|[\xc0-\xff][\x80-\xbf]*|.",
                   re.S)
MOVES = {b"H": "cup", b"G": "hpa", b"d": "vpa", b"A": "cuu", b"B": "cud", b"C": "cuf", b"D": "cub"}


def kind_of(token):
    if token.startswith(b"\x1b["):
        final = token[-1:]
        if final in MOVES:
            return MOVES[final]
        return {b"m": "colour", b"X": "ech", b"K": "el", b"b": "rep", b"J": "clear",
                b"@": "insert", b"h": "mode", b"l": "mode"}.get(final, "other")
    if token in (b"\r", b"\n", b"\b"):
        return {b"\r": "cr", b"\n": "lf", b"\b": "bs"}[token]
    if token.startswith(b"\x1b") or token in (b"\x0e", b"\x0f"):
        return "charset"
    return "glyph"


def breakdown(data):
    runs = []
    current = None
    totals = {}
    for match in TOKEN.finditer(data):
        token = match.group(0)
        kind = kind_of(token)
        totals[kind] = totals.get(kind, 0) + len(token)
        is_move = kind in MOVES.values() or kind in ("cr", "lf", "bs", "clear")
        if current is None or (is_move and current["written"]):
            current = {"move": b"", "colour": 0, "glyphs": 0, "other": 0, "text": "",
                       "written": False}
            runs.append(current)
        if is_move:
            current["move"] += token
        elif kind == "colour":
            current["colour"] += len(token)
        elif kind == "glyph":
            current["glyphs"] += len(token)
            current["text"] += token.decode("utf-8", "replace")
            current["written"] = True
        else:
            current["other"] += len(token)
            current["text"] += "<%s>" % kind
            current["written"] = True
    return runs, totals


def utf8_repeat_saving(data):
    """The bytes a repeat of runs of one character of several bytes would save."""
    saving = 0
    for match in re.finditer(rb"((?:[\xc0-\xff][\x80-\xbf]+))\1{2,}", data):
        glyph = match.group(1)
        count = len(match.group(0)) // len(glyph)
        tail = len(b"\x1b[%db" % (count - 1))
        saving += max(0, count * len(glyph) - len(glyph) - tail)
    return saving


def main():
    frames = read_frames(sys.argv[1])
    for index in (int(i) for i in sys.argv[2:]):
        data = frames[index][2]
        runs, totals = breakdown(data)
        print("frame %d: %d bytes in %d runs" % (index, len(data), len(runs)))
        print("  %5s %6s %6s %6s  %s" % ("move", "colour", "glyphs", "other", "move bytes / text"))
        for run in runs:
            move = run["move"].decode("utf-8", "replace").replace("\x1b", "^[").replace(
                "\r", "\\r").replace("\n", "\\n").replace("\b", "\\b")
            print("  %5d %6d %6d %6d  %-12s %s" % (len(run["move"]), run["colour"], run["glyphs"],
                                                   run["other"], move, run["text"][:60]))
        print("  totals: " + ", ".join("%s %d" % item for item in sorted(totals.items())))
        print("  a repeat of characters of several bytes would spare %d bytes (given only "
              "where the terminal repeats any character)" % utf8_repeat_saving(data))


if __name__ == "__main__":
    main()
