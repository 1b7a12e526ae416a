'use strict';
// The HTTP server: the page and its files, the scores page, and the WebSocket at /game
// that gives each accepted visitor a game of their own.

const http = require('node:http');
const { WebSocketServer } = require('ws');
const { GameSession } = require('./game_session');
const { ScoresPage } = require('./scores_page');
const { loadStaticFiles } = require('./static_files');
const { Tables } = require('./tables');
const { allowedOrigins, clientAddress } = require('./origin');
const { logLine } = require('./log');

const GAME_PATH = '/game';
const MAX_FRAME = 4 * 1024;

// Every response carries these: no script but the server's own files (xterm.js sets
// styles of its own, so inline styles are allowed), no framing, no sniffing.
const SECURITY_HEADERS = {
  'Content-Security-Policy':
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; " +
    "connect-src 'self'; img-src 'self' data:; font-src 'self'; base-uri 'none'; " +
    "form-action 'none'; frame-ancestors 'none'",
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'X-Frame-Options': 'DENY',
};

// The environment of every game and listing: these four variables and no other.
function gameEnvironment() {
  return {
    PATH: process.env.PATH || '/usr/local/bin:/usr/bin:/bin',
    TERM: 'xterm-256color',
    LANG: 'C.UTF-8',
    HOME: process.env.HOME || '/',
  };
}

// Refuses a WebSocket handshake with a plain HTTP status.
function refuseUpgrade(socket, status, text) {
  if (socket.writable) {
    socket.end(
      `HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nConnection: close\r\n` +
        `Content-Type: text/plain; charset=utf-8\r\nContent-Length: ${Buffer.byteLength(text) + 1}\r\n` +
        `\r\n${text}\n`,
    );
  }
  socket.destroy();
}

class WebServer {
  constructor(options) {
    this.options = options;
    this.env = gameEnvironment();
    this.files = loadStaticFiles();
    this.scores = new ScoresPage({ game: options.game, dir: options.dir, env: this.env });
    this.tables = new Tables(options.maxGames, options.perAddress);
    this.sessions = new Set();
    this.stopping = false;
    this.origins = null;
    this.http = http.createServer((request, response) => this.serve(request, response));
    this.wss = new WebSocketServer({ noServer: true, maxPayload: MAX_FRAME, clientTracking: false });
    this.http.on('upgrade', (request, socket, head) => this.upgrade(request, socket, head));
  }

  // Listens on the options' host and port; resolves with the real port.
  listen() {
    return new Promise((resolve, reject) => {
      this.http.once('error', reject);
      this.http.listen(this.options.port, this.options.host, () => {
        this.http.off('error', reject);
        const port = this.http.address().port;
        this.origins = allowedOrigins(this.options.origin, this.options.host, port);
        resolve(port);
      });
    });
  }

  serve(request, response) {
    for (const [name, value] of Object.entries(SECURITY_HEADERS)) response.setHeader(name, value);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('Only GET and HEAD are served here.\n');
      return;
    }
    const pathname = request.url.split('?')[0];
    if (pathname === '/scores') {
      this.scores.handle(response);
      return;
    }
    const file = this.files.get(pathname);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('Not found.\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': file.type,
      'Content-Length': file.body.length,
      'Cache-Control': 'no-cache',
    });
    response.end(file.body);
  }

  upgrade(request, socket, head) {
    const address = clientAddress(request, this.options.trustProxy);
    socket.on('error', () => {});
    if (request.url.split('?')[0] !== GAME_PATH) {
      refuseUpgrade(socket, 404, 'No game is played here.');
      return;
    }
    const origin = request.headers.origin;
    if (typeof origin !== 'string' || !this.origins.has(origin)) {
      logLine(`refused: address ${address}, origin ${JSON.stringify(origin ?? null)} is not allowed`);
      refuseUpgrade(socket, 403, 'This page may not start a game here.');
      return;
    }
    if (this.stopping) {
      refuseUpgrade(socket, 503, 'The server is stopping.');
      return;
    }
    // A peer that vanishes without a word is found by the system's keepalive.
    socket.setKeepAlive(true, 60 * 1000);
    socket.setNoDelay(true);
    this.wss.handleUpgrade(request, socket, head, (ws) => this.connected(ws, address));
  }

  connected(ws, address) {
    ws.on('error', (error) => logLine(`connection error: address ${address}: ${error.message}`));
    const refusal = this.stopping ? 'the server is stopping' : this.tables.refusal(address);
    if (refusal) {
      logLine(`refused: address ${address}, ${refusal}`);
      ws.close(1013, refusal);
      return;
    }
    let session;
    try {
      session = new GameSession({
        ws,
        address,
        game: this.options.game,
        dir: this.options.dir,
        env: this.env,
        idleSeconds: this.options.idleSeconds,
      });
    } catch (error) {
      // No pseudo-terminal or process could be had (a system limit): this page gets no
      // game, the others play on.
      logLine(`no game started: address ${address}: ${error.message}`);
      ws.close(1011, 'the game could not be started');
      return;
    }
    this.tables.take(address);
    this.sessions.add(session);
    session.ended.then(() => {
      this.sessions.delete(session);
      this.tables.give(address);
    });
  }

  // Stops taking visitors and hangs up every game; resolves with the sessions whose
  // games still run after waitMs (each has had its hang-up and saves on its own).
  async stop(waitMs) {
    this.stopping = true;
    this.http.close();
    const running = [...this.sessions];
    for (const session of running) session.stop();
    let timer;
    const timeout = new Promise((resolve) => {
      timer = setTimeout(resolve, waitMs);
    });
    await Promise.race([Promise.all(running.map((s) => s.ended)), timeout]);
    clearTimeout(timer);
    return [...this.sessions];
  }
}

module.exports = { WebServer };
