#!/usr/bin/env python3
"""Runs the game on a pseudo-terminal of its own whose reader stops reading, as a frozen
remote session does, and checks that an end signal still ends it at once.

The game signs in, then redraw keys fill the terminal's output buffer while nothing is
read. Once the output has stopped growing the signal is sent; the game must end within
a few seconds with status 128 + the signal, and leave the terminal with line editing
and echo on again.

Usage: stalled_terminal.py GAME GAME_DIR SIGNAL   (SIGNAL: TERM, HUP, INT...)
Prints what it saw; exits 1 on a fault.
"""

import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time

WAIT_SECONDS = 10  # for each screen state
END_SECONDS = 3  # for the end after the signal
REDRAW_PRESSES = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start(game, game_dir):
    """Starts the game as the session leader of a new pseudo-terminal; returns its
    process id, the master and the slave (kept open to read its settings)."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.chdir(game_dir)
        env = dict(os.environ, TERM="tmux-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execve(game, [game, "KUBOLAN.CFG"], env)
    return pid, master, slave


class Output:
    """What the game wrote, read from the master."""

    def __init__(self, master):
        self.master = master
        self.text = b""

    def read_until_quiet(self, something_new=True, quiet_seconds=0.7):
        """Reads until the game has written nothing for a while (after something new, if
        asked): it waits for a key. (A screen's text need not arrive in one piece: the
        renderer writes the changed cells in the order that costs least.)"""
        start = len(self.text)
        end = time.monotonic() + WAIT_SECONDS
        while True:
            left = end - time.monotonic()
            if left <= 0:
                fail("the game did not settle within %d s" % WAIT_SECONDS)
            waiting = not something_new or len(self.text) > start
            if not select.select([self.master], [], [], min(left, quiet_seconds) if waiting else left)[0]:
                if waiting:
                    return
                continue
            self.text += os.read(self.master, 65536)

    def read_until(self, wanted):
        end = time.monotonic() + WAIT_SECONDS
        while wanted not in self.text:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                fail("no %r from the game within %d s" % (wanted, WAIT_SECONDS))
            self.text += os.read(self.master, 65536)


def unread_bytes(master):
    return struct.unpack("i", fcntl.ioctl(master, termios.FIONREAD, b"\0\0\0\0"))[0]


def wait_until_stalled(master):
    """Waits until the output waiting on the master stops growing: the game is stuck
    with more to write than the terminal takes."""
    end = time.monotonic() + WAIT_SECONDS
    last, steady = -1, 0
    while steady < 5:
        if time.monotonic() > end:
            fail("the output never stopped growing")
        time.sleep(0.05)
        now = unread_bytes(master)
        steady = steady + 1 if now == last and now > 0 else 0
        last = now


def wait_for_end(pid):
    end = time.monotonic() + END_SECONDS
    while time.monotonic() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return os.waitstatus_to_exitcode(status)
        time.sleep(0.02)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    fail("the game still ran %d s after the signal, with its output stalled" % END_SECONDS)


def main():
    game, game_dir, name = sys.argv[1:4]
    number = getattr(signal, "SIG" + name)
    pid, master, slave = start(game, game_dir)
    output = Output(master)
    output.read_until(b"K U B O")
    os.write(master, b"\r")
    # The name screen, after which the game waits for the name.
    output.read_until_quiet()
    os.write(master, b"alice\r")
    # The board and the first prompt come in one write, then the game waits; the
    # board's frame is of full blocks, which the screens before it (a saved game's
    # loading among them) do not have.
    output.read_until("\u2588".encode())
    output.read_until_quiet(something_new=False)
    os.write(master, b"S" * REDRAW_PRESSES)
    wait_until_stalled(master)
    os.kill(pid, number)
    status = wait_for_end(pid)
    print("SIG%s with the output stalled: exit status %d" % (name, status))
    if status != 128 + number:
        fail("exit status %d, expected %d" % (status, 128 + number))
    lflag = termios.tcgetattr(slave)[3]
    if not lflag & termios.ECHO or not lflag & termios.ICANON:
        fail("the terminal was left without echo or line editing")


if __name__ == "__main__":
    main()
