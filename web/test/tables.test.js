'use strict';
// Several players at once in one game directory: three pages play side by side, a
// closed tab saves its game for the next sign-in, and a full server says so on the
// page and starts no game.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Server, GamePage, launchBrowser, makeGameDir, filesLike, waitUntil } = require('./support/harness');

// The save index's entry of a player: [name, save file].
function indexEntries(dir) {
  const file = path.join(dir, 'KUBOLAN.INX');
  if (!fs.existsSync(file)) return [];
  return fs
    .readFileSync(file, 'latin1')
    .split('\r\n')
    .filter(Boolean)
    .map((line) => {
      const [name, save] = line.split(',');
      return [name.trimEnd(), save];
    });
}

// Scores the dice of the turn as chance in game 1 and gives the row of that box.
async function scoreChance(page) {
  await page.type('p');
  await page.waitFor(/Choose Category \(1-9,A-D\):/);
  await page.type('d');
  await page.waitFor(/Choose Game \(1-3\):/);
  await page.type('1');
  const rows = await page.waitFor(/^\[D\] {3}CHANCE +\d/);
  await page.waitFor(/Change How Many Dice\?:/);
  return rows.find((row) => row.startsWith('[D]'));
}

test('three pages play at once in one directory; a closed tab saves and a new page resumes it; a full server starts no game', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir, args: ['--max-games', '3'] });
  const browser = await launchBrowser(t);

  const names = ['ANN', 'BOB', 'CAT'];
  const pages = [];
  for (const name of names) {
    const page = await GamePage.open(browser, server);
    t.after(() => page.close());
    pages.push(page);
  }
  await Promise.all(pages.map((page, i) => page.signIn(names[i])));
  const chance = await Promise.all(pages.map((page) => scoreChance(page)));
  const pids = server.started().map((s) => s.pid);
  assert.equal(pids.length, 3);

  // A fourth page finds every table taken, and no game starts for it.
  const fourth = await GamePage.open(browser, server);
  t.after(() => fourth.close());
  await fourth.waitForStatus(/^Every table is taken, try again in a minute\.$/);
  assert.equal(await fourth.page.$eval('#new-game', (b) => b.hidden), true);
  assert.equal(server.started().length, 3);
  await server.waitForLogLine(/refused: address 127\.0\.0\.1, every table is taken$/);

  // The three games play on: each still answers its keys.
  for (const page of pages) {
    await page.type('z');
    await page.waitFor(/INVALID RESPONSE!!/);
  }

  // BOB's tab closes: his game is hung up and saved.
  await pages[1].close();
  assert.equal(await server.waitForEnd(pids[1]), 'exit status 129');
  const saved = indexEntries(dir);
  assert.deepEqual(saved.map((e) => e[0]), ['BOB']);
  assert.deepEqual(filesLike(dir, /\.SAV$/), [saved[0][1]]);

  // His table is free again: a new page signs him in and gets his game back.
  const again = await GamePage.open(browser, server);
  t.after(() => again.close());
  await again.waitFor(/The KUBOLANDIA developers/);
  await again.press('Enter');
  await again.waitFor(/Enter Player's Name/);
  await again.type('BOB');
  await again.press('Enter');
  const resumed = await again.waitFor(/Change How Many Dice\?:/);
  // The box is back (the total points stay 0 until the resumed game's first score).
  const sheet = (row) => row.slice(0, 32);
  assert.equal(sheet(resumed.find((row) => row.startsWith('[D]'))), sheet(chance[1]));
  await waitUntil(() => filesLike(dir, /\.SAV$/).length === 0, 'the resumed save file to go');
  assert.deepEqual(indexEntries(dir), []);
});
