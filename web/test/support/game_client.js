'use strict';
// A WebSocket client of the game in Node, for the tests that speak the protocol
// itself: it keeps the screen that the server's bytes draw (in xterm.js, the page's
// own terminal), and how the socket closed.

const { Terminal } = require('@xterm/headless');
const WebSocket = require('ws');
const { waitUntil } = require('./harness');

class GameClient {
  // Connects to the server's game socket: options { origin, headers }; origin null
  // sends none.
  constructor(server, { origin = server.origin, headers = {} } = {}) {
    this.screen = new Terminal({ cols: 80, rows: 25, allowProposedApi: true });
    // Bytes drawn on the screen so far, and as far as the last wait had seen.
    this.drawn = 0;
    this.drawnAtLastWait = 0;
    this.closed = null;
    this.refused = null;
    const options = { headers };
    if (origin) options.origin = origin;
    this.ws = new WebSocket(`ws://127.0.0.1:${server.port}/game`, options);
    this.ws.on('message', (data) => {
      const size = data.length;
      this.screen.write(data, () => {
        this.drawn += size;
      });
    });
    this.ws.on('unexpected-response', (request, response) => {
      this.refused = response.statusCode;
      response.resume();
      this.ws.terminate();
    });
    this.ws.on('error', () => {});
    this.opened = new Promise((resolve) => this.ws.once('open', () => resolve(true)));
    this.ended = new Promise((resolve) =>
      this.ws.once('close', (code, reason) => {
        this.closed = { code, reason: reason.toString() };
        resolve(this.closed);
      }),
    );
  }

  // Opens a client (options as the constructor's) and waits for its game to start and
  // show the title; gives the client and its game's pid.
  static async open(server, options) {
    const count = server.started().length;
    const client = new GameClient(server, options);
    await client.opened;
    const pid = await server.waitForStart(count + 1);
    await client.waitForText('RETURN');
    return { client, pid };
  }

  // The screen's rows as text.
  screenRows() {
    const buffer = this.screen.buffer.active;
    const rows = [];
    for (let row = 0; row < 25; row++) rows.push(buffer.getLine(row).translateToString(true));
    return rows;
  }

  // Waits until the game has drawn more since the last wait and its screen shows the
  // text. The screen is read, not the bytes: the renderer writes only the cells that
  // change, in the order that costs least, so a text that shows whole may be sent in
  // pieces, or partly be there from an earlier screen.
  async waitForText(text, timeoutMs) {
    await waitUntil(
      () => this.drawn > this.drawnAtLastWait && this.screenRows().some((row) => row.includes(text)),
      `the game to show "${text}"`,
      { timeoutMs, describe: () => `the screen:\n${this.screenRows().join('\n')}` },
    );
    this.drawnAtLastWait = this.drawn;
  }

  send(bytes, options = { binary: true }) {
    this.ws.send(bytes, options);
  }

  close() {
    this.ws.close();
    return this.ended;
  }
}

module.exports = { GameClient };
