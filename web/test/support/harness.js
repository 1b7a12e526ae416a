'use strict';
// What the browser front's end-to-end tests share: a fresh game directory, the real
// server (web/server.js) on a free port with the real game, its log, Debian's chromium
// through playwright-core, and a page of the game whose screen is read from the
// terminal's accessibility rows, as a screen reader reads it.
//
// The game is $KUBOLAN and the shipped files are in $KUBO_DATA (ctest sets both); by
// default the build/ and data/ of this checkout. Every wait polls for a state and
// fails with what it saw last.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { readPng } = require('./png');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const KUBOLAN = process.env.KUBOLAN || path.join(ROOT, 'build', 'kubolan');
const DATA = process.env.KUBO_DATA || path.join(ROOT, 'data');
const SERVER = path.join(ROOT, 'web', 'server.js');
const FIXTURES = path.join(ROOT, 'tests', 'fixtures', 'e2e');
const TIMEOUT_MS = 15000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls check() until it returns a truthy value, which it returns; after timeoutMs it
// fails with describe() (what was seen last).
async function waitUntil(check, what, { timeoutMs = TIMEOUT_MS, describe = () => '' } = {}) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) {
      const seen = await describe();
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}${seen ? `\n${seen}` : ''}`);
    }
    await sleep(50);
  }
}

// A fresh game directory with the shipped files, removed when the test file ends.
function makeGameDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kubo-web-'));
  for (const name of fs.readdirSync(DATA)) {
    if (name.startsWith('KUBOLAN.')) fs.copyFileSync(path.join(DATA, name), path.join(dir, name));
  }
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// The server as a player's operator runs it, on a free port of 127.0.0.1.
class Server {
  // Starts it and waits for its address line: options { dir, game, args }.
  static async start(t, { dir, game = KUBOLAN, args = [] }) {
    const server = new Server(dir, game, args);
    t.after(() => server.stop());
    await waitUntil(() => server.url || server.exited, 'the server to print its address', {
      describe: () => server.log.join('\n'),
    });
    if (!server.url) throw new Error(`the server ended: ${server.log.join('\n')}`);
    return server;
  }

  constructor(dir, game, args) {
    this.dir = dir;
    this.log = [];
    this.url = null;
    this.exited = null;
    this.process = spawn(process.execPath, [SERVER, '--game', game, '--dir', dir, '--port', '0', ...args], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.exitPromise = new Promise((resolve) => {
      this.process.on('exit', (code, signal) => {
        this.exited = { code, signal };
        resolve(this.exited);
      });
    });
    let out = '';
    this.process.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /^(http:\/\/[^\s]+\/)\n/.exec(out);
      if (match && !this.url) this.url = match[1];
    });
    let err = '';
    this.process.stderr.on('data', (chunk) => {
      err += chunk;
      const lines = err.split('\n');
      err = lines.pop();
      this.log.push(...lines);
    });
  }

  get port() {
    return Number(new URL(this.url).port);
  }

  // The page's own origin, as a browser sends it.
  get origin() {
    return this.url.slice(0, -1);
  }

  // The games the log says started, then ended: [{ pid, address }], [{ pid, status }].
  started() {
    return this.log
      .map((line) => / game started: address (\S+), pid (\d+)$/.exec(line))
      .filter(Boolean)
      .map((m) => ({ address: m[1], pid: Number(m[2]) }));
  }

  ended() {
    return this.log
      .map((line) => / game ended: address (\S+), pid (\d+), (exit status \d+|signal \d+), [0-9.]+ s$/.exec(line))
      .filter(Boolean)
      .map((m) => ({ address: m[1], pid: Number(m[2]), status: m[3] }));
  }

  // Waits for the game of pid to end and gives how ("exit status 129").
  async waitForEnd(pid, timeoutMs = TIMEOUT_MS) {
    const end = await waitUntil(() => this.ended().find((e) => e.pid === pid), `game ${pid} to end`, {
      timeoutMs,
      describe: () => this.log.join('\n'),
    });
    return end.status;
  }

  // Waits for a line of the log matching the regular expression and gives it.
  async waitForLogLine(pattern, timeoutMs = TIMEOUT_MS) {
    return waitUntil(() => this.log.find((line) => pattern.test(line)), `a log line matching ${pattern}`, {
      timeoutMs,
      describe: () => this.log.join('\n'),
    });
  }

  // Waits for the nth game (from 1) to start and gives its pid.
  async waitForStart(n) {
    await waitUntil(() => this.started().length >= n, `game ${n} to start`, {
      describe: () => this.log.join('\n'),
    });
    return this.started()[n - 1].pid;
  }

  async signal(name) {
    if (!this.exited) this.process.kill(name);
    return this.exitPromise;
  }

  async stop() {
    if (!this.exited) this.process.kill('SIGTERM');
    await this.exitPromise;
  }
}

// Debian's chromium (or KUBO_CHROMIUM), found on PATH; never a downloaded browser.
function chromiumPath() {
  if (process.env.KUBO_CHROMIUM) return process.env.KUBO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not in this directory
      }
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium; scripts/install-deps.sh test)');
}

async function launchBrowser(t) {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  t.after(() => browser.close());
  return browser;
}

// Turns an accessibility row into the row's text, trailing blanks removed.
function rowText(text) {
  return text.replace(/\u00a0/g, ' ').replace(/ +$/, '');
}

// The number pad's keys with Num Lock on: the code and key code of each.
const NUMPAD = {
  ...Object.fromEntries([...'0123456789'].map((d) => [d, { code: `Numpad${d}`, keyCode: 96 + Number(d) }])),
  '*': { code: 'NumpadMultiply', keyCode: 106 },
  '+': { code: 'NumpadAdd', keyCode: 107 },
  '-': { code: 'NumpadSubtract', keyCode: 109 },
  '.': { code: 'NumpadDecimal', keyCode: 110 },
  '/': { code: 'NumpadDivide', keyCode: 111 },
  Enter: { code: 'NumpadEnter', keyCode: 13 },
};

// A page of the game in its own browser context (so its own clipboard and storage).
class GamePage {
  static async open(browser, server, { viewport = { width: 1280, height: 800 } } = {}) {
    const context = await browser.newContext({ viewport });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.origin });
    const page = await context.newPage();
    const gamePage = new GamePage(context, page);
    // Every byte of the game's socket, both ways.
    page.on('websocket', (socket) => {
      socket.on('framereceived', (frame) => gamePage.received.push(Buffer.from(frame.payload)));
      socket.on('framesent', (frame) => gamePage.sent.push(Buffer.from(frame.payload)));
    });
    await page.goto(server.url);
    await page.waitForSelector('.xterm-accessibility-tree');
    return gamePage;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    this.received = [];
    this.sent = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
  }

  // The 25 rows of the screen as text, trailing blanks removed.
  async rows() {
    const rows = await this.page.$$eval('.xterm-accessibility-tree > div', (divs) =>
      divs.map((div) => div.textContent),
    );
    return rows.map(rowText);
  }

  async dump() {
    const rows = await this.rows();
    return rows.map((row, i) => `${String(i + 1).padStart(2)}|${row}`).join('\n');
  }

  // Waits until some row matches the regular expression; gives the rows.
  async waitFor(pattern, timeoutMs = TIMEOUT_MS) {
    return waitUntil(
      async () => {
        const rows = await this.rows();
        return rows.some((row) => pattern.test(row)) ? rows : null;
      },
      `a row matching ${pattern}`,
      { timeoutMs, describe: () => this.dump() },
    );
  }

  async waitGone(pattern, timeoutMs = TIMEOUT_MS) {
    return waitUntil(
      async () => {
        const rows = await this.rows();
        return rows.some((row) => pattern.test(row)) ? null : rows;
      },
      `no row matching ${pattern}`,
      { timeoutMs, describe: () => this.dump() },
    );
  }

  // The line under the terminal, once it shows.
  async waitForStatus(pattern, timeoutMs = TIMEOUT_MS) {
    return waitUntil(
      async () => {
        const text = await this.page.$eval('#status', (s) => (s.hidden ? '' : s.innerText.trim()));
        return pattern.test(text) ? text : null;
      },
      `the status line to match ${pattern}`,
      { timeoutMs, describe: () => this.page.$eval('#status', (s) => `status: ${s.hidden ? '(hidden)' : s.innerText}`) },
    );
  }

  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // Presses keys of the number pad as a PC keyboard with Num Lock on sends them (the
  // browser's keyboard model knows only Num Lock off): pressNumpad('5', '+', 'Enter').
  async pressNumpad(...keys) {
    if (!this.cdp) this.cdp = await this.context.newCDPSession(this.page);
    for (const key of keys) {
      const pad = NUMPAD[key];
      if (!pad) throw new Error(`no number-pad key ${key}`);
      const event = {
        key,
        code: pad.code,
        windowsVirtualKeyCode: pad.keyCode,
        nativeVirtualKeyCode: pad.keyCode,
        location: 3,
      };
      const text = key === 'Enter' ? '\r' : key;
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, unmodifiedText: text, ...event });
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    }
  }

  // Signs in from the title: Enter, the name, Enter; ends at the first command prompt
  // and gives the rows then. With resumed, the player has a saved game, and the
  // LOADING screen shows before the board comes back.
  async signIn(name, { resumed = false } = {}) {
    await this.waitFor(/The KUBOLANDIA developers/);
    await this.press('Enter');
    await this.waitFor(/Enter Player's Name/);
    await this.type(name);
    await this.press('Enter');
    if (resumed) await this.waitFor(/LOADING PREVIOUSLY SAVED GAME/);
    return this.waitFor(/Change How Many Dice\?:/);
  }

  // Scores the dice of the turn as chance in game 1 (P, D, 1) and gives the rows once
  // its box holds them; ends at the next command prompt.
  async scoreChance() {
    await this.type('p');
    await this.waitFor(/Choose Category \(1-9,A-D\):/);
    await this.type('d');
    await this.waitFor(/Choose Game \(1-3\):/);
    await this.type('1');
    const rows = await this.waitFor(/^\[D\] {3}CHANCE +\d/);
    await this.waitFor(/Change How Many Dice\?:/);
    return rows;
  }

  // The screen's pixels and where a cell (row and column from 1) lies on them.
  async screenshot() {
    const box = await this.page.$eval('.xterm-screen', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const png = readPng(await this.page.screenshot());
    const cellWidth = box.width / 80;
    const cellHeight = box.height / 25;
    return {
      png,
      cellWidth,
      cellHeight,
      // The cell's box in pixels: left, top, width, height.
      cell(row, column) {
        return {
          x: box.x + (column - 1) * cellWidth,
          y: box.y + (row - 1) * cellHeight,
          width: cellWidth,
          height: cellHeight,
        };
      },
    };
  }

  async close() {
    await this.context.close();
  }
}

// The pictures of whole screens that the terminal tests use: NAME.txt (25 rows) and
// NAME.colours (runs "FROM-TO:FG/BG" of PC colours, "-" for a blank's foreground).
function readPicture(name) {
  const text = fs.readFileSync(path.join(FIXTURES, `${name}.txt`), 'utf8').split('\n').slice(0, 25);
  const colours = fs
    .readFileSync(path.join(FIXTURES, `${name}.colours`), 'utf8')
    .split('\n')
    .slice(0, 25)
    .map((line) =>
      line.split(' ').flatMap((run) => {
        const m = /^(\d+)-(\d+):([-?\d]+)\/([?\d]+)$/.exec(run);
        return m ? [{ from: Number(m[1]), to: Number(m[2]), fg: m[3], bg: m[4] }] : [];
      }),
    );
  return { text, colours };
}

// The pips of each face on its three rows, as the columns (0 to 4) that hold one.
const FACES = {
  1: [[], [2], []],
  2: [[0], [], [4]],
  3: [[0], [2], [4]],
  4: [[0, 4], [], [0, 4]],
  5: [[0, 4], [2], [0, 4]],
  6: [[0, 4], [0, 4], [0, 4]],
};
const DICE_ROWS = [20, 21, 22];
const DICE_COLUMNS = [34, 40, 46, 52, 58];

// The five dice of the board, read from their pips (rows as rows() gives them).
function readDice(rows) {
  return DICE_COLUMNS.map((column) => {
    const pips = DICE_ROWS.map((row) => {
      const text = (rows[row - 1] || '').padEnd(80);
      return [0, 1, 2, 3, 4].filter((k) => text[column - 1 + k] === '\u25a0');
    });
    const face = Object.keys(FACES).find((f) => JSON.stringify(FACES[f]) === JSON.stringify(pips));
    if (!face) throw new Error(`no face at column ${column}: ${JSON.stringify(pips)}`);
    return Number(face);
  });
}

// The rows of a screen with the dice places blanked as the pictures have them ("?").
function withDiceLeftOut(rows) {
  return rows.map((row, i) => {
    if (!DICE_ROWS.includes(i + 1)) return row;
    const cells = [...row.padEnd(80)];
    for (const column of DICE_COLUMNS) {
      for (let k = 0; k < 5; k++) cells[column - 1 + k] = '?';
    }
    return cells.join('').replace(/ +$/, '');
  });
}

// Files of the game directory whose names match.
function filesLike(dir, pattern) {
  return fs.readdirSync(dir).filter((name) => pattern.test(name));
}

// The save index of the game directory, entry by entry: { name, save } (the player's
// name without its padding, and the save file's name); none without an index.
function saveIndex(dir) {
  const file = path.join(dir, 'KUBOLAN.INX');
  if (!fs.existsSync(file)) return [];
  return fs
    .readFileSync(file, 'latin1')
    .split('\r\n')
    .filter(Boolean)
    .map((line) => {
      const [name, save] = line.split(',');
      return { name: name.trimEnd(), save };
    });
}

// A request to the server (GET unless told): its { status, headers, body }.
function httpRequest(server, urlPath, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port: server.port, path: urlPath, method, headers }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => {
        body += chunk;
      });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    request.on('error', reject);
    request.end();
  });
}

module.exports = {
  KUBOLAN,
  DATA,
  ROOT,
  SERVER,
  Server,
  GamePage,
  launchBrowser,
  makeGameDir,
  readDice,
  readPicture,
  withDiceLeftOut,
  filesLike,
  saveIndex,
  httpRequest,
  waitUntil,
  sleep,
};
