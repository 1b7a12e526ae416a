'use strict';
// The server's command line (usage errors as the game gives them, --help, --port 0)
// and what each game gets: its own 80x25 terminal, the game directory, and an
// environment of four variables.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { KUBOLAN, SERVER, Server, makeGameDir, waitUntil } = require('./support/harness');
const { GameClient } = require('./support/game_client');

function run(args) {
  const result = spawnSync(process.execPath, [SERVER, ...args], { encoding: 'utf8', timeout: 10000 });
  return { status: result.status, out: result.stdout, err: result.stderr };
}

test('usage errors: one line naming the fault, one pointing to --help, status 2', (t) => {
  const dir = makeGameDir(t);
  const game = ['--game', KUBOLAN, '--dir', dir];
  const cases = [
    [[], '--game is required: the path of the game program'],
    [['--game', KUBOLAN], '--dir is required: the game directory'],
    [['--game'], '--game needs a value'],
    [[...game, '--port'], '--port needs a value'],
    [[...game, '--port', '65536'], "--port takes a whole number from 0 to 65535, not '65536'"],
    [[...game, '--port', '8o8o'], "--port takes a whole number from 0 to 65535, not '8o8o'"],
    [[...game, '--max-games', '0'], "--max-games takes a whole number from 1 to 100000, not '0'"],
    [[...game, '--per-address=-1'], "--per-address takes a whole number from 1 to 100000, not '-1'"],
    [[...game, '--idle-seconds', '1.5'], "--idle-seconds takes a whole number from 1 to 2678400, not '1.5'"],
    [[...game, '--origin', 'https://dice.example.org/play'], "--origin takes an origin such as https://dice.example.org, not 'https://dice.example.org/play'"],
    [[...game, '--origin', 'dice.example.org'], "--origin takes an origin such as https://dice.example.org, not 'dice.example.org'"],
    [[...game, '--trust-proxy=yes'], '--trust-proxy takes no value'],
    [[...game, '--port', '1', '--port', '2'], '--port is given twice'],
    [[...game, '-v'], 'unknown option -v'],
    [[...game, 'KUBOLAN.CFG'], "unexpected argument 'KUBOLAN.CFG'"],
    [['--game', path.join(dir, 'nothing'), '--dir', dir], `--game ${path.join(dir, 'nothing')}: no such file`],
    [['--game', path.join(dir, 'KUBOLAN.CFG'), '--dir', dir], `--game ${path.join(dir, 'KUBOLAN.CFG')}: not executable`],
    [['--game', KUBOLAN, '--dir', path.join(dir, 'nothing')], `--dir ${path.join(dir, 'nothing')}: no such directory`],
    [['--game', KUBOLAN, '--dir', path.join(dir, 'KUBOLAN.CFG')], `--dir ${path.join(dir, 'KUBOLAN.CFG')}: not a directory`],
  ];
  for (const [args, fault] of cases) {
    assert.deepEqual(run(args), {
      status: 2,
      out: '',
      err: `server.js: ${fault}\nTry 'node web/server.js --help' for more information.\n`,
    }, args.join(' '));
  }
});

test('--help lists every option; a port in use is named with status 1', async (t) => {
  const help = run(['--help']);
  assert.equal(help.status, 0);
  for (const option of ['--game PATH', '--dir DIR', '--host H', '--port N', '--max-games N', '--per-address N', '--idle-seconds N', '--origin URL', '--trust-proxy']) {
    assert.match(help.out, new RegExp(`^  ${option.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')} `, 'm'), option);
  }
  assert.match(help.out, /\(default 127\.0\.0\.1\)[\s\S]*\(default 8080\)[\s\S]*\(default 16\)[\s\S]*\(default 4\)[\s\S]*\(default 900\)/);

  const dir = makeGameDir(t);
  const taken = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => taken.once('listening', resolve));
  t.after(() => taken.close());
  const port = taken.address().port;
  const busy = run(['--game', KUBOLAN, '--dir', dir, '--port', String(port)]);
  assert.equal(busy.status, 1);
  assert.equal(busy.out, '');
  assert.match(busy.err, new RegExp(`^server\\.js: cannot listen on 127\\.0\\.0\\.1:${port}: .*EADDRINUSE.*\\n$`));
});

test('--port 0 listens on a free port and prints it; each game has its own 80x25 terminal, the game directory and four variables', async (t) => {
  const dir = makeGameDir(t);
  const report = path.join(dir, 'report');
  const game = path.join(dir, 'reporting-game');
  fs.writeFileSync(
    game,
    `#!/bin/sh\n{ echo "$*"; stty size; } >'${report}.tmp'\nmv '${report}.tmp' '${report}'\n` +
      'while :; do sleep 1; done\n',
    { mode: 0o755 },
  );
  const server = await Server.start(t, { dir, game });
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:[1-9][0-9]*\/$/);
  assert.notEqual(server.port, 8080);
  // Nothing of the request reaches the game.
  const client = new GameClient(server, { headers: { Cookie: 'LANG=xx', 'X-Term': 'vt100' } });
  t.after(() => client.ws.terminate());
  await client.opened;
  const pid = await server.waitForStart(1);
  await waitUntil(() => fs.existsSync(report), 'the game to report');
  assert.equal(fs.readFileSync(report, 'utf8'), 'KUBOLAN.CFG\n25 80\n');
  assert.equal(fs.readlinkSync(`/proc/${pid}/cwd`), dir);
  // The environment the game was started with (as /proc keeps it from its exec).
  const env = fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0').filter(Boolean).sort();
  assert.deepEqual(env, [
    `HOME=${process.env.HOME}`,
    'LANG=C.UTF-8',
    `PATH=${process.env.PATH}`,
    'TERM=xterm-256color',
  ]);
  assert.deepEqual(await server.signal('SIGTERM'), { code: 0, signal: null });
});
