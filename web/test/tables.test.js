'use strict';
// Several players at once in one game directory: three pages play side by side, a
// closed tab saves its game for the next sign-in, and a full server says so on the
// page and starts no game.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { Server, GamePage, launchBrowser, makeGameDir, filesLike, saveIndex, waitUntil } = require('./support/harness');

// The chance row of a screen.
const chanceRow = (rows) => rows.find((row) => row.startsWith('[D]'));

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
  const chance = (await Promise.all(pages.map((page) => page.scoreChance()))).map(chanceRow);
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
  const saved = saveIndex(dir);
  assert.deepEqual(saved.map((e) => e.name), ['BOB']);
  assert.deepEqual(filesLike(dir, /\.SAV$/), [saved[0].save]);

  // His table is free again: a new page signs him in and gets his game back.
  const again = await GamePage.open(browser, server);
  t.after(() => again.close());
  const resumed = await again.signIn('BOB', { resumed: true });
  // The box is back (the total points stay 0 until the resumed game's first score).
  const sheet = (row) => row.slice(0, 32);
  assert.equal(sheet(chanceRow(resumed)), sheet(chance[1]));
  await waitUntil(() => filesLike(dir, /\.SAV$/).length === 0, 'the resumed save file to go');
  assert.deepEqual(saveIndex(dir), []);
});
