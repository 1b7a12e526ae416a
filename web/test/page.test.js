'use strict';
// The page as a player meets it, in Chromium: the board's rows and colours, seamless
// frame blocks, blinking, the keys the game reads, the focus, copying, and the control
// keys that reach the game.

const { test, before } = require('node:test');
const { readPng } = require('./support/png');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  Server,
  GamePage,
  launchBrowser,
  makeGameDir,
  readDice,
  readPicture,
  withDiceLeftOut,
  waitUntil,
  ROOT,
} = require('./support/harness');

// PC colour numbers as the page shows them (the CGA palette).
const PC = [
  '#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
  '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF',
];
const RED = PC[4];
const BLOCK = '\u2588';

let server;
let browser;
let dir;

before(async (t) => {
  dir = makeGameDir(t);
  server = await Server.start(t, { dir });
  browser = await launchBrowser(t);
});

// The colours of a cell as the player sees them: the background is its most common
// colour, the foreground the most common of the others (null for a blank cell).
function cellColours(shot, row, column) {
  const box = shot.cell(row, column);
  const counts = new Map();
  for (let y = Math.ceil(box.y); y < box.y + box.height - 0.5; y++) {
    for (let x = Math.ceil(box.x); x < box.x + box.width - 0.5; x++) {
      const colour = shot.png.pixel(x, y);
      counts.set(colour, (counts.get(colour) || 0) + 1);
    }
  }
  const sorted = [...counts.entries()].sort((a, b) => b[1] - a[1]);
  return { bg: sorted[0][0], fg: sorted[1] ? sorted[1][0] : null, only: sorted.length === 1 };
}

// Every cell of the screen against a picture's colours: the background of every cell,
// the foreground of every cell with a glyph, a block wholly in its colour.
function checkColours(shot, rows, picture, cursor) {
  const faults = [];
  picture.colours.forEach((runs, r) => {
    for (const run of runs) {
      for (let column = run.from; column <= run.to; column++) {
        if (run.bg === '?' || run.fg === '?') continue;
        if (cursor && cursor.row === r + 1 && cursor.column === column) continue;
        const char = (rows[r] || '').padEnd(80)[column - 1];
        const seen = cellColours(shot, r + 1, column);
        const fg = run.fg === '-' ? null : PC[Number(run.fg)];
        if (char === BLOCK) {
          if (!seen.only || seen.bg !== fg) faults.push(`${r + 1}:${column} block ${seen.bg}/${seen.fg}, not ${fg}`);
        } else if (seen.bg !== PC[Number(run.bg)]) {
          faults.push(`${r + 1}:${column} background ${seen.bg}, not ${PC[Number(run.bg)]}`);
        } else if (char !== ' ' && fg && seen.fg !== fg) {
          faults.push(`${r + 1}:${column} '${char}' ${seen.fg}, not ${fg}`);
        }
      }
    }
  });
  return faults;
}

// The pixels of a straight line across the screen, as colours: from (x0, y0) to
// (x1, y1), one pixel apart.
function lineColours(shot, x0, y0, x1, y1) {
  const colours = new Set();
  const steps = Math.max(Math.abs(x1 - x0), Math.abs(y1 - y0));
  for (let i = 0; i <= steps; i++) {
    colours.add(shot.png.pixel(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps));
  }
  return [...colours];
}

test('sign in and play a turn: the board in rows and in the PC colours, the frame without seams', async (t) => {
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  assert.equal(
    await page.page.evaluate(() => document.activeElement.className),
    'xterm-helper-textarea',
    'the focus is in the terminal on load',
  );
  assert.match(
    await page.page.$eval('#links a', (a) => `${a.textContent} ${a.getAttribute('href')}`),
    /high-score list \/scores$/,
  );
  await page.signIn('ANN');
  const picture = readPicture('board_first');
  const rows = await page.rows();
  assert.deepEqual(withDiceLeftOut(rows), picture.text);

  const shot = await page.screenshot();
  // The cursor's cell shows the cursor, which the pictures (of tmux) do not hold.
  const cursor = await page.page.evaluate(() => ({
    row: term.buffer.active.cursorY + 1,
    column: term.buffer.active.cursorX + 1,
  }));
  assert.deepEqual(checkColours(shot, rows, picture, cursor), []);
  // Across the frame's top rule (row 2, columns 33 to 79) and down its left side
  // (column 33, rows 1 to 23) every pixel is the frame's red, cell borders included.
  const top = shot.cell(2, 33);
  const right = shot.cell(2, 79);
  for (const y of [top.y + 1, top.y + top.height / 2, top.y + top.height - 1]) {
    assert.deepEqual(lineColours(shot, Math.ceil(top.x), y, right.x + right.width - 1, y), [RED]);
  }
  const first = shot.cell(1, 33);
  const last = shot.cell(23, 33);
  for (const x of [first.x + 1, first.x + first.width / 2, first.x + first.width - 1]) {
    assert.deepEqual(lineColours(shot, x, Math.ceil(first.y), x, last.y + last.height - 1), [RED]);
  }

  // A turn: the dice scored as chance in game 1, their sum in its box.
  const sum = readDice(rows).reduce((a, b) => a + b, 0);
  const after = await page.scoreChance();
  const at = picture.text.findIndex((row) => row.startsWith('[D]'));
  const chance = picture.text[at];
  // Its box holds the sum, and so do the total points on the same row.
  const expected = `${chance.slice(0, 16)}${String(sum).padStart(4)}${chance.slice(20)}`.replace(
    /Total Pts +0\u2588$/,
    `Total Pts${String(sum).padStart(5)}\u2588`,
  );
  assert.equal(after[at], expected);
  assert.deepEqual(page.errors, []);
});

test('the page names its terminal, and the game repeats the frame blocks there', async (t) => {
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn('REP');
  // The page answers the game's question with xterm.js's name and the version it
  // serves, xterm.js its device attributes after it.
  const { version } = require('@xterm/xterm/package.json');
  const sent = Buffer.concat(page.sent).toString('latin1');
  assert.ok(
    sent.includes(`\x1bP>|xterm.js(${version})\x1b\\\x1b[?1;2c`),
    JSON.stringify(sent.slice(0, 80)),
  );
  // The board comes with its rows of blocks repeated (the block, then CSI n b), and
  // its frame shows as it must: every row that holds a run of blocks, from the frame's
  // left side on (the score sheet and the best scores are those of earlier tests).
  const received = Buffer.concat(page.received).toString('utf8');
  assert.match(received, /\u2588\x1b\[\d+b/);
  const rows = await page.rows();
  const picture = readPicture('board_first').text;
  const framed = picture.flatMap((row, i) => (row.includes(BLOCK.repeat(16)) ? [i] : []));
  assert.ok(framed.length >= 10);
  for (const i of framed) assert.equal(rows[i].slice(32), picture[i].slice(32), `row ${i + 1}`);
  assert.deepEqual(page.errors, []);
});

test('a refusal blinks: both phases within 1.5 s', async (t) => {
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn('BEA');
  await page.type('z');
  const rows = await page.waitFor(/INVALID RESPONSE!!/);
  const row = rows.findIndex((r) => r.includes('INVALID RESPONSE!!')) + 1;
  const from = rows[row - 1].indexOf('INVALID') + 1;
  const to = from + 'INVALID RESPONSE!!'.length - 1;
  // Screenshots of the message's cells alone, as fast as they come, for 1.5 s.
  const shot = await page.screenshot();
  const a = shot.cell(row, from);
  const b = shot.cell(row, to);
  const clip = { x: Math.ceil(a.x), y: Math.ceil(a.y), width: Math.floor(b.x + b.width - a.x) - 1, height: Math.floor(a.height) - 1 };
  const phases = new Set();
  const end = Date.now() + 1500;
  while (Date.now() < end) {
    const png = readPng(await page.page.screenshot({ clip }));
    let lit = 0;
    for (let y = 0; y < png.height; y++) {
      for (let x = 0; x < png.width; x++) {
        if (png.pixel(x, y) === PC[7]) lit++;
      }
    }
    phases.add(lit > 50 ? 'shown' : lit === 0 ? 'hidden' : `partly (${lit})`);
  }
  assert.deepEqual([...phases].sort(), ['hidden', 'shown']);
});

test('F1 and the number pad reach the game', async (t) => {
  fs.copyFileSync(path.join(ROOT, 'tests/fixtures/e2e/instructions_50.ins'), path.join(dir, 'KUBOLAN.INS'));
  t.after(() => fs.copyFileSync(path.join(ROOT, 'data/KUBOLAN.INS'), path.join(dir, 'KUBOLAN.INS')));
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn('CID');
  // * opens the instructions, F1 and F12 turn their pages, 5 ends them.
  await page.pressNumpad('*');
  await page.waitFor(/^Line 01 of the test instructions$/);
  await page.press('F1');
  await page.waitFor(/^Line 22 of the test instructions$/);
  await page.press('F12');
  await page.waitFor(/^Line 44 of the test instructions$/);
  await page.pressNumpad('5');
  await page.waitFor(/Change How Many Dice\?:/);
  // - asks to quit, and the answer no goes back to the board.
  await page.pressNumpad('-');
  await page.waitFor(/Want to Quit\?/);
  await page.type('n');
  await page.waitGone(/Want to Quit\?/);
  // 2 dice rolled again (the first and the second), then + scores them as aces in
  // game 3.
  const rows = await page.waitFor(/Change How Many Dice\?:/);
  await page.pressNumpad('2', '1', '2');
  await page.waitFor(/1 Rolls Left/);
  await page.waitFor(/Change How Many Dice\?:/);
  const dice = readDice(await page.rows());
  await page.pressNumpad('+');
  await page.waitFor(/Choose Category \(1-9,A-D\):/);
  await page.pressNumpad('1');
  await page.waitFor(/Choose Game \(1-3\):/);
  await page.pressNumpad('3');
  const aces = dice.filter((d) => d === 1).length;
  const scored = await page.waitFor(/^\[1\] ACES {10}\.\. {3}\.\. +\d+  \u2588/);
  assert.equal(scored[2], `${rows[2].slice(0, 26)}${String(aces).padStart(4)}${rows[2].slice(30)}`);
});

test('copying a selection sends no Ctrl-C; Ctrl-C and Ctrl-\\ reach the game', async (t) => {
  const started = server.started().length;
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn('DOT');
  const pid = await server.waitForStart(started + 1);

  // The words "Game # --->" of row 1 selected with the mouse and copied.
  const shot = await page.screenshot();
  const a = shot.cell(1, 5);
  const b = shot.cell(1, 15);
  await page.page.mouse.move(a.x + 2, a.y + a.height / 2);
  await page.page.mouse.down();
  await page.page.mouse.move(b.x + b.width - 2, b.y + b.height / 2, { steps: 5 });
  await page.page.mouse.up();
  await page.press('Control+c');
  const copied = await waitUntil(
    () => page.page.evaluate(() => navigator.clipboard.readText()),
    'the selection in the clipboard',
  );
  assert.equal(copied, 'Game # --->');
  // The game is still there and reads keys: a refused key is answered.
  await page.type('z');
  await page.waitFor(/INVALID RESPONSE!!/);
  assert.equal(server.ended().filter((e) => e.pid === pid).length, 0);

  // With nothing selected, Ctrl-C reaches the game, which ends as at a terminal.
  await page.page.mouse.click(a.x + 2, a.y + 2);
  await page.waitGone(/INVALID RESPONSE!!/);
  await page.press('Control+c');
  assert.equal(await server.waitForEnd(pid), 'exit status 130');
  await page.waitForStatus(/^The game has ended\.\s+New game$/);

  // A new game from the button: the focus is back in the terminal, a key typed at
  // once (while the connection is still being made) reaches the game, and Ctrl-\
  // ends that game with SIGQUIT's status.
  await page.page.click('#new-game');
  await page.press('Enter');
  const second = await server.waitForStart(started + 2);
  await page.waitFor(/Enter Player's Name/);
  assert.equal(await page.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  await page.press('Control+\\');
  assert.equal(await server.waitForEnd(second), 'exit status 131');
  await page.waitForStatus(/^The game has ended\./);
  // A click anywhere on the screen puts the focus back in the terminal.
  await page.page.evaluate(() => document.activeElement.blur());
  await page.page.mouse.click(a.x + 2, a.y + 2);
  assert.equal(await page.page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
});

// Ctrl-C in a game in play saves it as a hang-up does, so the next sign-in gets it
// back.
test(
  'Ctrl-C in play saves the game for the next sign-in',
  async (t) => {
    const started = server.started().length;
    const page = await GamePage.open(browser, server);
    t.after(() => page.close());
    await page.signIn('EVE');
    const pid = await server.waitForStart(started + 1);
    const rows = await page.scoreChance();
    await page.press('Control+c');
    assert.equal(await server.waitForEnd(pid), 'exit status 130');
    await page.waitForStatus(/^The game has ended\./);
    await page.page.click('#new-game');
    const resumed = await page.signIn('EVE', { resumed: true });
    const chance = (screen) => screen.find((row) => row.startsWith('[D]')).slice(0, 32);
    assert.equal(chance(resumed), chance(rows));
  },
);
