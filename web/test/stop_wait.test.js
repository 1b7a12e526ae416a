'use strict';
// A game that does not end after its hang-up (here a stand-in that ignores SIGHUP)
// keeps the stopping server no longer than 40 s: the server names it and ends with 1,
// and sends it no kill.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const WebSocket = require('ws');
const { Server, makeGameDir, waitUntil } = require('./support/harness');

test('SIGTERM with a game that outlives 40 s: the server names it, ends with 1 and never kills it', async (t) => {
  const dir = makeGameDir(t);
  const game = path.join(dir, 'stubborn-game');
  fs.writeFileSync(game, "#!/bin/sh\ntrap '' HUP\nwhile :; do sleep 1; done\n", { mode: 0o755 });
  const server = await Server.start(t, { dir, game });
  const ws = new WebSocket(`ws://127.0.0.1:${server.port}/game`, { origin: server.origin });
  t.after(() => ws.terminate());
  const pid = await server.waitForStart(1);
  t.after(() => {
    try {
      process.kill(pid, 'SIGTERM');
    } catch {
      // already gone
    }
  });

  const began = Date.now();
  const exit = await server.signal('SIGTERM');
  const seconds = (Date.now() - began) / 1000;
  assert.deepEqual(exit, { code: 1, signal: null });
  assert.ok(seconds >= 39.5 && seconds < 45, `the server waited ${seconds} s`);
  assert.match(
    server.log.at(-1),
    new RegExp(`game still running after 40 s: address 127\\.0\\.0\\.1, pid ${pid}$`),
  );
  // The game is still there: hung up, never killed.
  await waitUntil(() => fs.existsSync(`/proc/${pid}`), 'the game to be alive');
  assert.doesNotMatch(fs.readFileSync(`/proc/${pid}/stat`, 'latin1'), /\) [ZX] /);
});
