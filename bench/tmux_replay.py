#!/usr/bin/env python3
"""Replays a game's frames into tmux, one frame at a time, and compares the pane with
each frame's screen cell for cell, cursor included.

The frames come from kubolan_bench (tests/support/replay_file.h): the bytes the
renderer sent for each frame and the screen it must show. A feeder in an 80x25 pane, its terminal
raw with line feeds left alone as the game's raw mode leaves them, writes one frame's
bytes when told, then asks tmux for the cursor (ESC [ 6 n): the answer proves tmux has
read everything before it. Before the first frame and before each repaint the feeder
garbles the pane, which the frame must mend.

tmux keeps the background that an erase leaves on a terminal with bce, but capture-pane
does not show it. With --view the pane is read through a client attached to it inside
a second tmux, which shows the pane as a player sees it.

Usage: tmux_replay.py [--view] FRAMES     prints one line; exit status 1 on a mismatch
       tmux_replay.py --feed FRAMES ORDERS ANSWERS   (the feeder, run in the pane)
"""

import argparse
import os
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import cells  # noqa: E402  (the capture reader of the end-to-end tests)

WIDTH, HEIGHT = 80, 25
GARBLE = "".join("\x1b[0;1;5;35;46m\x1b[%d;1H%s" % (row, "Z" * (WIDTH - (row == HEIGHT)))
                 for row in range(1, HEIGHT + 1))


def read_frames(path):
    """The frames: (repaint, cursor, bytes, rows of (character, foreground, background))."""
    frames = []
    with open(path, "rb") as stream:
        while True:
            header = stream.readline()
            if not header:
                return frames
            _, _, repaint, row, column, size = header.split()
            data = stream.read(int(size))
            stream.readline()
            rows = []
            for _ in range(HEIGHT):
                cells_of_row = []
                for cell in stream.readline().decode().split():
                    code, foreground, background = cell.split(",")
                    cells_of_row.append((chr(int(code, 16)), foreground, background))
                rows.append(cells_of_row)
            frames.append((repaint == b"1", (int(row), int(column)), data, rows))


def feed(frames_path, orders_path, answers_path):
    """Writes each frame asked for, then reports where tmux has the cursor."""
    frames = read_frames(frames_path)
    settings = termios.tcgetattr(0)
    settings[0] &= ~(termios.ICRNL | termios.IXON)
    settings[1] &= ~termios.ONLCR
    settings[3] &= ~(termios.ICANON | termios.ECHO | termios.ISIG | termios.IEXTEN)
    termios.tcsetattr(0, termios.TCSANOW, settings)
    out = os.fdopen(1, "wb", buffering=0)
    with open(orders_path, "r") as orders, open(answers_path, "w") as answers:
        for line in orders:
            index = int(line)
            repaint, _, data, _ = frames[index]
            if index == 0 or repaint:
                out.write(GARBLE.encode())
            out.write(data)
            out.write(b"\x1b[6n")
            reply = b""
            while not reply.endswith(b"R"):
                reply += os.read(0, 1)
            row, column = reply[reply.rindex(b"[") + 1:-1].split(b";")
            answers.write("%d %d\n" % (int(row), int(column)))
            answers.flush()


def differences(rows, captured):
    """The first cell of the frame that the capture does not show, or None."""
    for r in range(HEIGHT):
        for c in range(WIDTH):
            char, foreground, background = rows[r][c]
            shown_char, pair = captured[r][c]
            shown_fg, shown_bg = pair.split("/")
            if shown_char in ("", " "):
                shown_char = " "
            if shown_char != char or shown_bg != background or (
                    foreground != "-" and shown_fg != foreground):
                return "row %d column %d: %r %s, wanted %r %s/%s" % (
                    r + 1, c + 1, shown_char, pair, char, foreground, background)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--view", action="store_true")
    parser.add_argument("--feed", nargs=3, metavar=("FRAMES", "ORDERS", "ANSWERS"))
    parser.add_argument("frames", nargs="?")
    options = parser.parse_args()
    if options.feed:
        feed(*options.feed)
        return 0

    frames = read_frames(options.frames)
    work = tempfile.mkdtemp(prefix="kubo-replay.")
    config = os.path.join(work, "tmux.conf")
    with open(config, "w") as out:
        out.write("set -s exit-empty off\nset -g status off\nset -g history-limit 0\n"
                  "set -g default-terminal tmux-256color\nset -g escape-time 0\n")
    socket = "kubo-replay-%d" % os.getpid()
    view_socket = socket + "-view"
    env = dict(os.environ, LC_ALL="C.UTF-8")

    def tmux(*args, socket_name=socket):
        return subprocess.run(["tmux", "-u", "-L", socket_name, "-f", config] + list(args),
                              env=env, check=True, capture_output=True).stdout

    orders = os.path.join(work, "orders")
    answers = os.path.join(work, "answers")
    os.mkfifo(orders)
    os.mkfifo(answers)
    name = os.path.basename(options.frames)
    try:
        tmux("new-session", "-d", "-x", str(WIDTH), "-y", str(HEIGHT), "-s", "r",
             "python3", os.path.abspath(__file__), "--feed", os.path.abspath(options.frames),
             orders, answers)
        if options.view:
            tmux("new-session", "-d", "-x", str(WIDTH), "-y", str(HEIGHT), "-s", "v",
                 "env", "TERM=tmux-256color", "LC_ALL=C.UTF-8", "tmux", "-u", "-L", socket,
                 "attach", "-t", "r", socket_name=view_socket)
        read_from = (view_socket, "v") if options.view else (socket, "r")
        with open(orders, "w") as order, open(answers, "r") as answer:
            for index, (repaint, cursor, _, rows) in enumerate(frames):
                order.write("%d\n" % index)
                order.flush()
                shown_cursor = tuple(int(n) for n in answer.readline().split())
                if shown_cursor != cursor:
                    print("tmux_replay %s: frame %d: cursor at %s, wanted %s" %
                          (name, index, shown_cursor, cursor))
                    return 1
                deadline = time.monotonic() + (3 if options.view else 0.5)
                while True:
                    capture = tmux("capture-pane", "-p", "-e", "-N", "-t", read_from[1],
                                   socket_name=read_from[0]).decode("utf-8", "replace")
                    fault = differences(rows, cells.read_cells(capture, WIDTH, HEIGHT, False))
                    if fault is None or time.monotonic() > deadline:
                        break
                    time.sleep(0.01)
                if fault is not None:
                    print("tmux_replay %s: frame %d: %s" % (name, index, fault))
                    return 1
        print("tmux_replay %s: %d frames, every one cell for cell, cursor included%s" %
              (name, len(frames), ", read through a client" if options.view else ""))
        return 0
    finally:
        for socket_name in (view_socket, socket):
            subprocess.run(["tmux", "-L", socket_name, "kill-server"], capture_output=True)
        for path in (orders, answers, config):
            os.unlink(path)
        os.rmdir(work)


if __name__ == "__main__":
    sys.exit(main())
