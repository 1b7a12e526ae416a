#!/usr/bin/env node
'use strict';
// The browser front's benchmark: N games at once through the real server, each driven
// by a scripted WebSocket client at a fast player's pace (a key every 250 ms, each
// waiting for the game's answer), beside the same game on a bare pseudo-terminal.
//
// Usage: node web/bench/web_bench.js --game PATH [--games N] [--runs R] [--pty-games M]
//
// Each run starts a server (--max-games N --per-address N) on a fresh game directory,
// signs N players in and has each play a whole game of 39 turns. Runs through the
// server and on bare pseudo-terminals are taken by turns, and each figure is the
// median over the runs:
//   web_games                 games that played at once, all 39 turns
//   web_key_echo_median_ms    key to the first byte of its answer, median
//   web_key_echo_p99_ms       ... 99th percentile (goal < 50 ms)
//   web_server_cpu_pct        the server's CPU while the games play (100 = one core)
//   web_server_kib_per_game   the server's resident memory with N games in play less
//                             its memory with none, over N (goal < 2048 KiB)
//   web_game_kib_per_game     a game process's own resident memory, median
//   web_bytes_game_vs_pty     the bytes of a whole game over the WebSocket (frame
//                             headers included) against the same script's game on a
//                             pseudo-terminal, medians compared

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const pty = require('node-pty');
const WebSocket = require('ws');

const ROOT = path.resolve(__dirname, '..', '..');
const SERVER = path.join(ROOT, 'web', 'server.js');
const DATA = path.join(ROOT, 'data');
const KEY_INTERVAL_MS = 250;
const CATEGORIES = ['1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D'];

function parseArgs(argv) {
  const options = { games: 256, runs: 3, ptyGames: 8 };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    if (argv[i] === '--game') options.game = path.resolve(value);
    else if (argv[i] === '--games') options.games = Number(value);
    else if (argv[i] === '--runs') options.runs = Number(value);
    else if (argv[i] === '--pty-games') options.ptyGames = Number(value);
    else if (argv[i] === '--help' || argv[i] === '-h') {
      process.stdout.write(fs.readFileSync(__filename, 'utf8').split('\n').slice(2, 24).join('\n') + '\n');
      process.exit(0);
    } else {
      process.stderr.write(`web_bench.js: unknown argument ${argv[i]}\n`);
      process.exit(2);
    }
    i++;
  }
  if (!options.game) {
    process.stderr.write('web_bench.js: --game PATH is required\n');
    process.exit(2);
  }
  return options;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const now = () => Number(process.hrtime.bigint()) / 1e6;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function residentKib(pid) {
  try {
    return Number(/VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'latin1'))[1]);
  } catch {
    return null;
  }
}

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').replace(/^.*\) /s, '').split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

function freshGameDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kubo-web-bench-'));
  for (const name of fs.readdirSync(DATA)) {
    if (name.startsWith('KUBOLAN.')) fs.copyFileSync(path.join(DATA, name), path.join(dir, name));
  }
  return dir;
}

// Plays one whole game over a transport ({ send(bytes), onData(fn), ended }): sign-in,
// 39 turns scored box by box (P, the category, the game), then no to each question
// after the game. Records the time from each turn key to the first byte of its answer.
class ScriptedPlayer {
  constructor(transport, name) {
    this.transport = transport;
    this.name = name;
    this.text = '';
    this.bytes = 0;
    this.latencies = [];
    this.waiting = null;
    this.keySentAt = null;
    transport.onData((data, wireBytes) => {
      this.bytes += wireBytes;
      if (this.keySentAt !== null) {
        this.latencies.push(now() - this.keySentAt);
        this.keySentAt = null;
      }
      this.text += data.toString('latin1');
      if (this.text.length > 65536) this.text = this.text.slice(-8192);
      if (this.waiting && this.text.includes(this.waiting.text)) {
        const { resolve } = this.waiting;
        this.waiting = null;
        this.text = '';
        resolve();
      }
    });
  }

  // Waits for a text the game sends (then forgets what came before it).
  expect(text, timeoutMs = 60000) {
    if (this.text.includes(text)) {
      this.text = '';
      return Promise.resolve();
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${this.name}: no "${text}" within ${timeoutMs} ms`)), timeoutMs);
      this.waiting = {
        text,
        resolve: () => {
          clearTimeout(timer);
          resolve();
        },
      };
    });
  }

  send(key, timed) {
    if (timed) this.keySentAt = now();
    this.transport.send(Buffer.from(key, 'latin1'));
  }

  // Sends a turn key at the player's pace and waits for the prompt it leads to.
  async key(key, answer) {
    const due = (this.lastKeyAt || 0) + KEY_INTERVAL_MS;
    const wait = due - now();
    if (wait > 0) await sleep(wait);
    this.lastKeyAt = now();
    const answered = this.expect(answer);
    this.send(key, true);
    await answered;
  }

  async play(onSignedIn) {
    await this.expect('RETURN');
    let next = this.expect("Enter Player's Name");
    this.send('\r');
    await next;
    next = this.expect('Many Dice?:');
    this.send(`${this.name}\r`);
    await next;
    await onSignedIn();
    for (let game = 1; game <= 3; game++) {
      for (const category of CATEGORIES) {
        // The renderer sends only the cells that change, so each prompt is known by a
        // part that the one before it does not share.
        await this.key('p', 'Category (1-9,A-D):');
        await this.key(category, 'Game (1-3):');
        const last = game === 3 && category === 'D';
        await this.key(String(game), last ? 'GAME IS OVER' : 'Many Dice?:');
      }
    }
    // After the game: no to the top-players list and to another game, until it ends.
    let over = false;
    this.transport.ended.then(() => {
      over = true;
    });
    const deadline = now() + 120000;
    while (!over) {
      if (now() > deadline) throw new Error(`${this.name}: the game did not end after its last turn`);
      if (/Top Player List\?|Play Another Game\?/.test(this.text)) {
        this.text = '';
        this.send('n');
      }
      await sleep(20);
    }
  }
}

// The bytes a WebSocket frame of a server's message takes on the wire.
function frameBytes(payload) {
  return payload + (payload < 126 ? 2 : payload < 65536 ? 4 : 10);
}

function startServer(game, dir, games) {
  return new Promise((resolve, reject) => {
    const child = spawn(
      process.execPath,
      [SERVER, '--game', game, '--dir', dir, '--port', '0', '--max-games', String(games), '--per-address', String(games)],
      { stdio: ['ignore', 'pipe', 'pipe'] },
    );
    const pids = [];
    let err = '';
    child.stderr.on('data', (chunk) => {
      err += chunk;
      const lines = err.split('\n');
      err = lines.pop();
      for (const line of lines) {
        const m = / game started: address \S+, pid (\d+)$/.exec(line);
        if (m) pids.push(Number(m[1]));
        else if (!/ game ended: | SIGTERM| every game/.test(line)) process.stderr.write(`server: ${line}\n`);
      }
    });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /^http:\/\/[^:]+:(\d+)\//.exec(out);
      if (m) resolve({ child, port: Number(m[1]), pids });
    });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

function webSocketTransport(port, origin) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/game`, { origin });
  const ended = new Promise((resolve) => ws.on('close', resolve));
  ws.on('error', (error) => process.stderr.write(`client: ${error.message}\n`));
  const opened = new Promise((resolve) => ws.on('open', resolve));
  return {
    opened,
    ended,
    send: (bytes) => ws.readyState === ws.OPEN && ws.send(bytes),
    onData: (fn) => ws.on('message', (data) => fn(data, frameBytes(data.length))),
    close: () => ws.close(),
  };
}

async function webRun(options) {
  const dir = freshGameDir();
  const { child, port, pids } = await startServer(options.game, dir, options.games);
  await sleep(500);
  const baseKib = residentKib(child.pid);
  const origin = `http://127.0.0.1:${port}`;
  let signedIn = 0;
  let allIn;
  const everyoneIn = new Promise((resolve) => {
    allIn = resolve;
  });
  const players = [];
  const games = [];
  for (let i = 0; i < options.games; i++) {
    const transport = webSocketTransport(port, origin);
    const player = new ScriptedPlayer(transport, `P${String(i + 1).padStart(3, '0')}`);
    players.push(player);
    games.push(
      transport.opened
        .then(() =>
          player.play(async () => {
            if (++signedIn === options.games) allIn();
            await everyoneIn;
          }),
        )
        .then(
          () => true,
          (error) => {
            process.stderr.write(`${error.message}\n`);
            return false;
          },
        ),
    );
    if (i % 16 === 15) await sleep(100);
  }
  await everyoneIn;
  // Once every player is in: the figures while all the games play.
  for (const p of players) p.latencies.length = 0;
  const cpuStart = cpuSeconds(child.pid);
  const started = now();
  const serverSamples = [];
  const gameSamples = [];
  const sampler = setInterval(() => {
    serverSamples.push(residentKib(child.pid));
    if (gameSamples.length === 0 || serverSamples.length % 10 === 0) {
      for (const pid of pids.slice(0, options.games)) {
        const kib = residentKib(pid);
        if (kib) gameSamples.push(kib);
      }
    }
  }, 500);
  // The play lasts until the first player has finished its 39 turns.
  await Promise.race(games);
  clearInterval(sampler);
  const cpu = cpuSeconds(child.pid) - cpuStart;
  const seconds = (now() - started) / 1000;
  const done = await Promise.all(games);
  child.kill('SIGTERM');
  await new Promise((resolve) => child.on('exit', resolve));
  fs.rmSync(dir, { recursive: true, force: true });
  const latencies = players.flatMap((p) => p.latencies);
  return {
    games: done.filter(Boolean).length,
    medianMs: median(latencies),
    p99Ms: percentile(latencies, 99),
    cpuPct: (100 * cpu) / seconds,
    serverKibPerGame: (median(serverSamples) - baseKib) / options.games,
    gameKib: median(gameSamples),
    bytesPerGame: median(players.filter((p, i) => done[i]).map((p) => p.bytes)),
  };
}

// The same script on bare pseudo-terminals: the game as the server starts it.
async function ptyRun(options) {
  const dir = freshGameDir();
  const env = { PATH: process.env.PATH, TERM: 'xterm-256color', LANG: 'C.UTF-8', HOME: process.env.HOME };
  const bytes = [];
  await Promise.all(
    Array.from({ length: options.ptyGames }, async (_, i) => {
      const term = pty.spawn(
        '/usr/bin/env',
        ['-i', ...Object.entries(env).map(([k, v]) => `${k}=${v}`), options.game, 'KUBOLAN.CFG'],
        { name: env.TERM, cols: 80, rows: 25, cwd: dir, env: {}, encoding: null },
      );
      const ended = new Promise((resolve) => term.onExit(resolve));
      const player = new ScriptedPlayer(
        { send: (b) => term.write(b), onData: (fn) => term.onData((d) => fn(d, d.length)), ended },
        `Q${String(i + 1).padStart(3, '0')}`,
      );
      await player.play(async () => {});
      bytes.push(player.bytes);
    }),
  );
  fs.rmSync(dir, { recursive: true, force: true });
  return { bytesPerGame: median(bytes) };
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const web = [];
  const bare = [];
  for (let run = 1; run <= options.runs; run++) {
    const w = await webRun(options);
    web.push(w);
    const p = await ptyRun(options);
    bare.push(p);
    process.stderr.write(
      `run ${run}: ${w.games} games, echo median ${w.medianMs.toFixed(2)} ms, p99 ${w.p99Ms.toFixed(2)} ms, ` +
        `server ${w.cpuPct.toFixed(1)} % CPU, ${w.serverKibPerGame.toFixed(0)} KiB a game, game ${w.gameKib} KiB, ` +
        `${w.bytesPerGame} bytes a game over the WebSocket, ${p.bytesPerGame} on a pseudo-terminal\n`,
    );
  }
  const m = (key, list = web) => median(list.map((r) => r[key]));
  const lines = [
    ['web_games', m('games'), 'games', `goal ${options.games} at once`],
    ['web_key_echo_median_ms', m('medianMs').toFixed(2), 'ms', 'none'],
    ['web_key_echo_p99_ms', m('p99Ms').toFixed(2), 'ms', 'goal < 50'],
    ['web_server_cpu_pct', m('cpuPct').toFixed(1), '% of a core', 'none'],
    ['web_server_kib_per_game', m('serverKibPerGame').toFixed(0), 'KiB', 'goal < 2048'],
    ['web_game_kib_per_game', m('gameKib').toFixed(0), 'KiB', 'none'],
    ['web_bytes_game_vs_pty', (m('bytesPerGame') / m('bytesPerGame', bare)).toFixed(3), '', 'none'],
  ];
  for (const [name, value, unit, goal] of lines) {
    process.stdout.write(`${name}: ${value}${unit ? ` ${unit}` : ''} (${goal})\n`);
  }
}

main().catch((error) => {
  process.stderr.write(`${error.stack}\n`);
  process.exit(1);
});
