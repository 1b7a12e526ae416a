'use strict';
// The server's rules for what reaches a game and who may start one, spoken by a
// WebSocket client in Node: the origin check, the limits per address behind a proxy,
// Ctrl-Z dropped, frames of any kind taken as their bytes, an oversized frame closing
// the socket, and only the server's own files served.

const { test, before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { Server, makeGameDir, httpRequest, waitUntil, sleep } = require('./support/harness');
const { GameClient } = require('./support/game_client');

let server;

before(async (t) => {
  const dir = makeGameDir(t);
  server = await Server.start(t, { dir, args: ['--per-address', '2', '--trust-proxy'] });
});

// Opens a client and waits for the title; gives the client and its game's pid.
const openGame = (headers = {}) => GameClient.open(server, { headers });

// A request of the server's own: its { status, headers, body }.
const get = (path, options) => httpRequest(server, path, options);

test('a handshake without Origin, or from another origin, gets 403 and starts no game', async () => {
  const port = server.port;
  const cases = [
    { name: 'no Origin', origin: null },
    { name: 'another site', origin: 'http://evil.example' },
    { name: 'a rebinding name with its own Host', origin: `http://evil.example:${port}`, headers: { Host: `evil.example:${port}` } },
    { name: 'the right host on another port', origin: `http://127.0.0.1:${port + 1}` },
    { name: 'https in place of http', origin: `https://127.0.0.1:${port}` },
  ];
  for (const c of cases) {
    const client = new GameClient(server, { origin: c.origin, headers: c.headers || {} });
    await client.ended;
    assert.equal(client.refused, 403, c.name);
  }
  await waitUntil(
    () => server.log.filter((line) => / refused: .* is not allowed$/.test(line)).length === cases.length,
    'a log line for each refusal',
  );
  assert.deepEqual(server.started(), []);
  // The page's own origins are let in: the listen address and localhost, same port.
  for (const origin of [server.origin, `http://localhost:${port}`]) {
    const client = new GameClient(server, { origin });
    assert.equal(await client.opened, true, origin);
    await client.close();
  }
});

test('Ctrl-Z from a client stops no game, and text and binary frames reach it as their bytes', async () => {
  const { client, pid } = await openGame();
  client.send(Buffer.from([0x1a]));
  client.send('\r', { binary: false });
  await client.waitForText("Enter Player's Name");
  // The name with a Ctrl-Z amid it, in one text frame: the game gets "ANN" and Enter.
  client.send('AN\x1aN\r', { binary: false });
  await client.waitForText('Change How Many Dice?:');
  const state = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').replace(/^.*\) /s, '')[0];
  assert.notEqual(state, 'T', 'the game is not stopped');
  // Q, yes, yes: the game saves under the name it was given, ANN.
  client.send(Buffer.from('q'));
  await client.waitForText('Want to Quit?');
  client.send(Buffer.from('y'));
  await client.waitForText('Next Time You Play?');
  client.send(Buffer.from('y'));
  await waitUntil(
    () => fs.existsSync(`${server.dir}/KUBOLAN.INX`) && /^ANN {27},ANN@@/.test(fs.readFileSync(`${server.dir}/KUBOLAN.INX`, 'latin1')),
    'the save index to name ANN',
  );
  client.ws.terminate();
  await server.waitForEnd(pid);
});

test('a frame over 4 KB closes the socket with 1009 and hangs the game up', async () => {
  const { client, pid } = await openGame();
  client.send(Buffer.alloc(4097, 0x20));
  const closed = await client.ended;
  assert.equal(closed.code, 1009);
  assert.equal(await server.waitForEnd(pid), 'exit status 129');
  // A frame of exactly 4 KB is taken.
  const next = await openGame();
  next.client.send(Buffer.alloc(4096, 0x20));
  await sleep(200);
  assert.equal(next.client.closed, null);
  await next.client.close();
  await server.waitForEnd(next.pid);
});

test('past --per-address the handshake is taken and closed with 1013; behind the proxy its last X-Forwarded-For entry counts', async () => {
  const games = [];
  for (let i = 0; i < 2; i++) games.push(await openGame({ 'X-Forwarded-For': '203.0.113.7' }));
  const count = server.started().length;
  // The client's own entries before the proxy's do not make it someone else.
  const third = new GameClient(server, { headers: { 'X-Forwarded-For': '198.51.100.1, 203.0.113.7' } });
  assert.deepEqual(await third.ended, { code: 1013, reason: 'every table for this address is taken' });
  assert.equal(server.started().length, count);
  // Another player behind the same proxy plays.
  const other = await openGame({ 'X-Forwarded-For': '203.0.113.7, 203.0.113.8' });
  assert.equal(server.started().at(-1).address, '203.0.113.8');
  for (const { client, pid } of [...games, other]) {
    await client.close();
    await server.waitForEnd(pid);
  }
});

test('only the server\'s own files are served, with a policy that allows no inline script', async () => {
  const page = await get('/');
  assert.equal(page.status, 200);
  assert.match(page.headers['content-type'], /^text\/html/);
  const policy = page.headers['content-security-policy'];
  assert.match(policy, /script-src 'self';/);
  assert.doesNotMatch(policy.match(/script-src [^;]*/)[0], /unsafe/);
  assert.doesNotMatch(page.body, /<script>|<script(?![^>]*\bsrc=)[^>]*>/);
  for (const path of ['/page.js', '/blink.js', '/page.css', '/xterm.js', '/xterm.css', '/addon-webgl.js']) {
    assert.equal((await get(path)).status, 200, path);
  }
  for (const path of [
    '/server.js',
    '/../server.js',
    '/%2e%2e/server.js',
    '/public/page.js',
    '/page.js/',
    '/node_modules/ws/package.json',
    '/xterm.js.map',
    '/KUBOLAN.CFG',
    '//etc/passwd',
  ]) {
    const answer = await get(path);
    assert.equal(answer.status, 404, path);
    assert.ok(answer.headers['content-security-policy'], path);
  }
  assert.equal((await get('/', { method: 'POST' })).status, 405);
});
