'use strict';
// A WebSocket client of the game in Node, for the tests that speak the protocol
// itself: it keeps every byte the server sent, and how the socket closed.

const WebSocket = require('ws');
const { waitUntil } = require('./harness');

class GameClient {
  // Connects to the server's game socket: options { origin, headers }; origin null
  // sends none.
  constructor(server, { origin = server.origin, headers = {} } = {}) {
    this.output = Buffer.alloc(0);
    this.closed = null;
    this.refused = null;
    const options = { headers };
    if (origin) options.origin = origin;
    this.ws = new WebSocket(`ws://127.0.0.1:${server.port}/game`, options);
    this.ws.on('message', (data) => {
      this.output = Buffer.concat([this.output, data]);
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

  // The output as text (the game's UTF-8).
  text() {
    return this.output.toString('utf8');
  }

  async waitForText(text, timeoutMs) {
    const from = this.waitedUpTo || 0;
    await waitUntil(() => this.output.indexOf(text, from) >= 0, `the game to send "${text}"`, {
      timeoutMs,
      describe: () => `last output: ${JSON.stringify(this.text().slice(-400))}`,
    });
    this.waitedUpTo = this.output.indexOf(text, from) + Buffer.byteLength(text);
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
