'use strict';
// The bytes on their way from a client to its game's pseudo-terminal: a bounded queue
// written to the terminal's master as fast as the game reads. Past the bound the
// client is told to stop (its socket is no longer read) until the game has taken
// what waits.
//
// The master is non-blocking: a write that finds the terminal's input full gets
// EAGAIN, and the queue tries again after a short wait that grows while the game does
// not read, so a game that reads nothing costs no CPU.

const fs = require('node:fs');

const DEFAULT_BOUND = 64 * 1024;
const FIRST_RETRY_MS = 5;
const LAST_RETRY_MS = 200;

class PtyInput {
  // fd: the master; isOpen(): whether the master may still be written (it is false
  // once the game has ended or been hung up, before the descriptor can be closed);
  // onFull() / onRoom(): stop and go on reading the client.
  constructor({ fd, isOpen, onFull, onRoom, bound = DEFAULT_BOUND }) {
    this.fd = fd;
    this.isOpen = isOpen;
    this.onFull = onFull;
    this.onRoom = onRoom;
    this.bound = bound;
    this.chunks = [];
    this.queued = 0;
    this.full = false;
    this.retryMs = FIRST_RETRY_MS;
    this.timer = null;
  }

  // Queues the bytes and writes what the terminal takes now.
  push(bytes) {
    if (bytes.length === 0 || !this.isOpen()) return;
    this.chunks.push(bytes);
    this.queued += bytes.length;
    if (!this.timer) this.flush();
    if (!this.full && this.queued > this.bound) {
      this.full = true;
      this.onFull();
    }
  }

  // Drops what waits, for good: the game is gone or hung up.
  discard() {
    clearTimeout(this.timer);
    this.timer = null;
    this.chunks = [];
    this.queued = 0;
  }

  flush() {
    this.timer = null;
    while (this.chunks.length > 0) {
      if (!this.isOpen()) {
        this.discard();
        return;
      }
      const chunk = this.chunks[0];
      let written;
      try {
        written = fs.writeSync(this.fd, chunk);
      } catch (error) {
        if (error.code === 'EAGAIN') {
          this.timer = setTimeout(() => this.flush(), this.retryMs);
          this.retryMs = Math.min(this.retryMs * 2, LAST_RETRY_MS);
          return;
        }
        // The terminal is gone (EIO once the game has closed it): nothing more can
        // reach it.
        this.discard();
        return;
      }
      this.retryMs = FIRST_RETRY_MS;
      this.queued -= written;
      if (written < chunk.length) {
        this.chunks[0] = chunk.subarray(written);
      } else {
        this.chunks.shift();
      }
      if (this.full && this.queued <= this.bound / 2) {
        this.full = false;
        this.onRoom();
      }
    }
  }
}

module.exports = { PtyInput };
