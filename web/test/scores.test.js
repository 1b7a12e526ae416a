'use strict';
// The /scores page, read through the game's own listing each time: a finished game's
// score with its name escaped, no scores yet, a table the game refuses, and a listing
// that takes too long.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Server, GamePage, launchBrowser, makeGameDir, httpRequest, waitUntil } = require('./support/harness');

// The table's body rows as [rank, name, score] cells, as the HTML holds them.
function tableRows(html) {
  const body = /<tbody>\n([\s\S]*?)<\/tbody>/.exec(html);
  assert.ok(body, `no table in ${html}`);
  return [...body[1].matchAll(/<tr><td class="rank">(.*?)<\/td><td class="name">(.*?)<\/td><td class="score">(.*?)<\/td><\/tr>/g)].map(
    (m) => [m[1], m[2], m[3]],
  );
}

// A saved game of NAME (under the save file SAVE) with every box scored 0 but the
// chance of game 1, and the save index naming it.
function keptGameOneBoxOpen(dir, name, save) {
  const lines = [];
  for (let i = 0; i < 39; i++) lines.push(i === 12 ? '..' : '0');
  lines.push(' 0 ', ' 1 ');
  fs.writeFileSync(path.join(dir, save), `${lines.join('\r\n')}\r\n`, 'latin1');
  fs.writeFileSync(path.join(dir, 'KUBOLAN.INX'), `${name.padEnd(30)},${save},911221\r\n`, 'latin1');
}

// The one open box on the board: its category's key and its game.
function openBox(rows) {
  for (const row of rows) {
    const category = /^\[([1-9A-D])\]/.exec(row);
    if (!category) continue;
    for (let game = 1; game <= 3; game++) {
      const field = row.slice(16 + 5 * (game - 1), 20 + 5 * (game - 1));
      if (field === '  ..') return { key: category[1], game: String(game) };
    }
  }
  return null;
}

test('a finished game\'s score is listed, its name (with < and two blanks) escaped', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir });
  const empty = await httpRequest(server, '/scores');
  assert.equal(empty.status, 200);
  assert.deepEqual(tableRows(empty.body), []);
  assert.match(empty.body, /<\/table>\n<p>No scores yet<\/p>/);

  const name = 'X<Y>  Z';
  keptGameOneBoxOpen(dir, name, 'X@Y@@500.SAV');
  const browser = await launchBrowser(t);
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn(name);
  const box = openBox(await page.rows());
  assert.deepEqual(box, { key: 'D', game: '1' });
  await page.type('p');
  await page.waitFor(/Choose Category \(1-9,A-D\):/);
  await page.type(box.key);
  await page.waitFor(/Choose Game \(1-3\):/);
  await page.type(box.game);
  const over = await page.waitFor(/Grand Tot +[1-9]\d*/);
  const score = /Grand Tot +(\d+)/.exec(over.find((row) => /Grand Tot/.test(row)))[1];
  await page.waitFor(/THE GAME IS OVER|Top Player List|Play Another/);

  // The score enters the table as the game ends; each load lists afresh.
  const listed = await waitUntil(async () => {
    const answer = await httpRequest(server, '/scores');
    return tableRows(answer.body).length > 0 ? answer : null;
  }, 'the score on the scores page');
  assert.equal(listed.status, 200);
  assert.match(listed.headers['content-type'], /^text\/html; charset=utf-8$/);
  assert.deepEqual(tableRows(listed.body), [['1', 'X&#60;Y&#62;  Z', score]]);
  assert.doesNotMatch(listed.body, /X<Y>/);
  assert.doesNotMatch(listed.body, /No scores yet/);
});

test('a table the game refuses is 500 with the game\'s message, and no list', async (t) => {
  const dir = makeGameDir(t);
  fs.writeFileSync(path.join(dir, 'KUBOLAN.SCO'), `${'ANN'.padEnd(30)}, 1000\r\ngarbage\r\n`);
  const server = await Server.start(t, { dir });
  const answer = await httpRequest(server, '/scores');
  assert.equal(answer.status, 500);
  assert.match(answer.body, /<p class="failure">kubolan: KUBOLAN\.SCO: [^<]+<\/p>/);
  assert.doesNotMatch(answer.body, /<table|ANN/);
});

test('one listing at a time, each within 10 s: past that 503', async (t) => {
  const dir = makeGameDir(t);
  const starts = path.join(dir, 'starts');
  const game = path.join(dir, 'slow-game');
  // Each listing says when it begins and when it is ended; a second request may get a
  // listing of its own once the first is over, never beside it.
  fs.writeFileSync(
    game,
    `#!/bin/sh\necho "$* begins" >>'${starts}'\n` +
      `trap 'kill $!; echo "$* ends" >>'"'${starts}'"'; exit 143' TERM\nsleep 30 & wait\n`,
    { mode: 0o755 },
  );
  const server = await Server.start(t, { dir, game });
  const began = Date.now();
  const answers = await Promise.all([httpRequest(server, '/scores'), httpRequest(server, '/scores')]);
  const seconds = (Date.now() - began) / 1000;
  assert.deepEqual(answers.map((a) => a.status), [503, 503]);
  assert.ok(seconds >= 9.5 && seconds < 12, `answered after ${seconds} s`);
  await waitUntil(() => !/begins\n$/.test(fs.readFileSync(starts, 'utf8')), 'the listings to end');
  assert.match(fs.readFileSync(starts, 'utf8'), /^(--scores begins\n--scores ends\n){1,2}$/);
});
