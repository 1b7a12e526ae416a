'use strict';
// One visitor's game: `kubolan KUBOLAN.CFG` in a pseudo-terminal of its own, joined to
// the visitor's WebSocket. The game's output goes out as binary frames of raw bytes;
// the bytes of every frame from the page go to the terminal unchanged, except Ctrl-Z,
// which would stop a game that no shell can bring back.
//
// A closed tab, a lost connection, the idle timeout and the server's stop hang the game
// up as a terminal does (SIGHUP, then SIGCONT so that a stopped game acts on it too):
// the game saves and ends on its own, and its end closes the socket with code 1000.
// Nothing ever kills a game: a kill would lose the game in play.

const pty = require('node-pty');
const { PtyInput } = require('./pty_input');
const { logGameStarted, logGameEnded } = require('./log');

const COLUMNS = 80;
const ROWS = 25;
const CTRL_Z = 0x1a;
// Past this much output waiting for a client, the game's output is no longer read (so
// the game waits, as on a stalled terminal) until the client has taken it.
const OUTPUT_BOUND = 256 * 1024;

function withoutCtrlZ(bytes) {
  return bytes.includes(CTRL_Z) ? bytes.filter((b) => b !== CTRL_Z) : bytes;
}

class GameSession {
  // ws: the visitor's socket; address: the client address it counts against; game,
  // dir: the program and the game directory; env: the game's whole environment;
  // idleSeconds: how long a game may go without a byte from its client.
  constructor({ ws, address, game, dir, env, idleSeconds }) {
    this.ws = ws;
    this.address = address;
    this.idleMs = idleSeconds * 1000;
    this.started = process.hrtime.bigint();
    this.open = true; // the terminal may be written
    this.hungUp = false;
    this.outputPaused = false;
    this.closeReason = '';
    this.ended = new Promise((resolve) => {
      this.resolveEnded = resolve;
    });

    // Through env(1), which execs the game in the same process: node-pty adds PWD to
    // any environment it is given, and the game gets exactly these four variables.
    const assignments = ['PATH', 'TERM', 'LANG', 'HOME'].map((name) => `${name}=${env[name]}`);
    this.pty = pty.spawn('/usr/bin/env', ['-i', ...assignments, game, 'KUBOLAN.CFG'], {
      name: env.TERM,
      cols: COLUMNS,
      rows: ROWS,
      cwd: dir,
      env: {},
      encoding: null,
    });
    this.pid = this.pty.pid;
    logGameStarted(address, this.pid);

    this.input = new PtyInput({
      fd: this.pty.fd,
      isOpen: () => this.open && !this.hungUp,
      onFull: () => ws.pause(),
      onRoom: () => ws.resume(),
    });

    this.pty.onData((bytes) => this.sendOutput(bytes));
    this.pty.on('close', () => {
      this.open = false;
      this.input.discard();
    });
    this.pty.onExit(({ exitCode, signal }) => this.gameEnded(exitCode, signal));

    ws.on('message', (data) => this.receive(data));
    ws.on('close', () => this.hangUp());
    this.resetIdle();
  }

  sendOutput(bytes) {
    const ws = this.ws;
    if (ws.readyState !== ws.OPEN) return;
    // Once hung up, the game's last words go out only while the client reads.
    if (this.hungUp && ws.bufferedAmount > OUTPUT_BOUND) return;
    ws.send(bytes, { binary: true }, () => this.outputSent());
    if (!this.hungUp && !this.outputPaused && ws.bufferedAmount > OUTPUT_BOUND) {
      this.outputPaused = true;
      this.pty.pause();
    }
  }

  outputSent() {
    if (this.outputPaused && this.ws.bufferedAmount <= OUTPUT_BOUND / 2) {
      this.outputPaused = false;
      this.pty.resume();
    }
  }

  receive(data) {
    if (this.hungUp || data.length === 0) return;
    this.resetIdle();
    this.input.push(withoutCtrlZ(data));
  }

  resetIdle() {
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      this.closeReason = `no key for ${this.idleMs / 1000} s`;
      this.hangUp();
    }, this.idleMs);
  }

  // Hangs the game up once; what it says then still goes to a client that is there.
  hangUp() {
    if (this.hungUp) return;
    this.hungUp = true;
    clearTimeout(this.idleTimer);
    // What the client sends from now on is read and dropped, so that its close is seen.
    this.input.discard();
    this.ws.resume();
    if (this.outputPaused) {
      this.outputPaused = false;
      this.pty.resume();
    }
    if (this.exit) return;
    for (const signal of ['SIGHUP', 'SIGCONT']) {
      try {
        process.kill(this.pid, signal);
      } catch (error) {
        if (error.code !== 'ESRCH') throw error;
      }
    }
  }

  // The server is stopping: the game is hung up, and its end says so to the page.
  stop() {
    if (!this.hungUp) this.closeReason = 'the server is stopping';
    this.hangUp();
  }

  gameEnded(exitCode, signal) {
    this.exit = { exitCode, signal };
    this.open = false;
    clearTimeout(this.idleTimer);
    this.input.discard();
    const seconds = Number(process.hrtime.bigint() - this.started) / 1e9;
    logGameEnded(this.address, this.pid, exitCode, signal, seconds);
    const ws = this.ws;
    if (ws.readyState === ws.OPEN || ws.readyState === ws.CONNECTING) {
      ws.close(1000, this.closeReason || 'the game has ended');
    }
    this.resolveEnded(this.exit);
  }
}

module.exports = { GameSession };
