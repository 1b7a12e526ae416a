'use strict';
// The server hangs games up as a terminal does, and the game saves: after the idle
// timeout, and for every game at once when the server is told to stop.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { Server, GamePage, launchBrowser, makeGameDir, filesLike, saveIndex, sleep } = require('./support/harness');

// The players the save index names, in order.
function savedNames(dir) {
  return saveIndex(dir).map((entry) => entry.name).sort();
}

test('the idle timeout hangs the game up, which saves; a key now and then keeps it', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir, args: ['--idle-seconds', '5'] });
  const browser = await launchBrowser(t);
  const page = await GamePage.open(browser, server);
  t.after(() => page.close());
  await page.signIn('ANN');
  const pid = server.started()[0].pid;
  // A key every second for six seconds: never five seconds without a byte from the
  // client.
  for (let i = 0; i < 6; i++) {
    await page.type('s');
    await sleep(1000);
  }
  assert.deepEqual(server.ended(), []);
  assert.equal(await server.waitForEnd(pid, 10000), 'exit status 129');
  await page.waitForStatus(/^The game has ended \(no key for 5 s\)\.\s+New game$/);
  assert.deepEqual(savedNames(dir), ['ANN']);

  const next = await GamePage.open(browser, server);
  t.after(() => next.close());
  await next.signIn('ANN', { resumed: true });
  assert.deepEqual(filesLike(dir, /\.SAV$/), []);
});

test('SIGINT to the server saves every game and ends the server with 0', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir });
  const browser = await launchBrowser(t);
  const pages = [];
  for (const name of ['ANN', 'BOB']) {
    const page = await GamePage.open(browser, server);
    t.after(() => page.close());
    await page.signIn(name);
    pages.push(page);
  }
  // A third page still at the title: its game has nothing to save.
  const title = await GamePage.open(browser, server);
  t.after(() => title.close());
  await title.waitFor(/The KUBOLANDIA developers/);

  const exit = await server.signal('SIGINT');
  assert.deepEqual(exit, { code: 0, signal: null });
  assert.deepEqual(
    server.ended().map((e) => e.status),
    ['exit status 129', 'exit status 129', 'exit status 129'],
  );
  assert.deepEqual(savedNames(dir), ['ANN', 'BOB']);
  for (const page of [...pages, title]) {
    await page.waitForStatus(/^The game has ended \(the server is stopping\)\.\s+New game$/);
  }
  assert.match(server.log.join('\n'), /SIGINT: hanging up 3 game\(s\)\n.*every game has ended$/s);
});
