'use strict';
// Flow control, spoken by WebSocket clients in Node: a client that never reads holds
// its game as a stalled terminal does while the server's memory stays within its
// bound, and one that sends without end into a game that does not read is held at the
// pseudo-terminal's bound. Closing either hangs the game up, which saves.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { Server, makeGameDir, saveIndex, waitUntil, sleep } = require('./support/harness');
const { GameClient } = require('./support/game_client');

// The server process's resident memory in KiB.
function residentKib(pid) {
  return Number(/VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'latin1'))[1]);
}

// The players the save index names.
function savedNames(dir) {
  return saveIndex(dir).map((entry) => entry.name);
}

async function signIn(server, name) {
  const { client, pid } = await GameClient.open(server);
  client.send(Buffer.from('\r'));
  await client.waitForText("Enter Player's Name");
  client.send(Buffer.from(`${name}\r`));
  await client.waitForText('Change How Many Dice?:');
  return { client, pid };
}

const MIB = 1024;

// The CPU time the game has used, in clock ticks.
function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').replace(/^.*\) /s, '').split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

test('a client that never reads: the game waits, the server stays within its bound, and closing saves', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir });
  const { client, pid } = await signIn(server, 'ANN');
  const before = residentKib(server.process.pid);

  // The client stops reading and asks for redraws (S, about 2.7 KB each) without end.
  // Once the system's socket buffers and the server's bound are full, the game waits
  // on its terminal as on a stalled one: for a whole second it uses no CPU while the
  // keys keep coming.
  client.ws.pause();
  let peak = before;
  let still = { ticks: -1, since: Date.now() };
  await waitUntil(
    async () => {
      for (let i = 0; i < 20; i++) {
        client.send(Buffer.from('s'.repeat(15)));
        await sleep(5);
      }
      peak = Math.max(peak, residentKib(server.process.pid));
      const ticks = cpuTicks(pid);
      if (ticks !== still.ticks) still = { ticks, since: Date.now() };
      return Date.now() - still.since >= 1000;
    },
    'the game to wait on its output',
    { timeoutMs: 30000 },
  );
  assert.equal(server.ended().length, 0);
  const growth = peak - before;
  assert.ok(growth < 16 * MIB, `the server grew by ${growth} KiB`);

  // Read again: the game goes on and answers.
  client.ws.resume();
  await client.waitForText('Change How Many Dice?:', 30000);
  await client.close();
  assert.equal(await server.waitForEnd(pid), 'exit status 129');
  assert.deepEqual(savedNames(dir), ['ANN']);
});

test('a client that sends without end into a game that does not read is held at the bound', async (t) => {
  const dir = makeGameDir(t);
  const server = await Server.start(t, { dir });
  const { client, pid } = await signIn(server, 'BOB');
  const before = residentKib(server.process.pid);

  // The game reads nothing while it is stopped (as the test, not the client, stops it).
  process.kill(pid, 'SIGSTOP');
  const frame = Buffer.alloc(4096, 'z');
  let peak = before;
  // The client sends until its own socket holds 12 MB that the server no longer reads
  // (past what the system's buffers took).
  await waitUntil(
    async () => {
      for (let i = 0; i < 256; i++) client.send(frame);
      peak = Math.max(peak, residentKib(server.process.pid));
      return client.ws.bufferedAmount >= 12 * 1024 * 1024;
    },
    'the server to stop reading the client',
    { timeoutMs: 20000 },
  );
  await sleep(500);
  peak = Math.max(peak, residentKib(server.process.pid));
  const growth = peak - before;
  assert.ok(growth < 8 * MIB, `the server grew by ${growth} KiB`);
  assert.equal(server.ended().length, 0);

  // The server stops: the game, stopped or not, is hung up and brought back to act on
  // it, and saves; what the client still sends is dropped.
  assert.deepEqual(await server.signal('SIGTERM'), { code: 0, signal: null });
  assert.deepEqual(server.ended().map((e) => e.status), ['exit status 129']);
  assert.deepEqual(savedNames(dir), ['BOB']);
  client.ws.terminate();
});
