'use strict';
// The server's command line: parsed into options, or refused with a UsageError that
// names the fault.

const fs = require('node:fs');

const PROGRAM = 'server.js';

const HELP = `KUBOLANDIA in a browser: a web page with a terminal, and one game for each visitor.

Usage: node web/server.js --game PATH --dir DIR [OPTION...]

  --game PATH          the game program (kubolan), run once per visitor as
                       "kubolan KUBOLAN.CFG" in its own pseudo-terminal
  --dir DIR            the game directory that every game shares (KUBOLAN.CFG,
                       the scores and the saved games)
  --host H             the address to listen on (default 127.0.0.1)
  --port N             the port to listen on; 0 takes a free one (default 8080)
  --max-games N        games at once on the whole server (default 16)
  --per-address N      games at once from one client address (default 4)
  --idle-seconds N     a game without a key for this long is hung up and saved
                       (default 900)
  --origin URL         the one origin a page may connect from, such as
                       https://dice.example.org behind a TLS proxy (default: the
                       listen address and port, or localhost with that port)
  --trust-proxy        take the client's address from the last entry of
                       X-Forwarded-For, as a reverse proxy in front adds it
  -h, --help           show this text

Once it listens it prints its address as one line (http://HOST:PORT/). SIGINT or
SIGTERM hangs up every game, waits up to 40 s for them to save and end, and ends
with status 0, or 1 (naming the games) when some still run.

Examples:
  node web/server.js --game build/kubolan --dir play
  node web/server.js --game /usr/games/kubolan --dir /srv/kubolandia \\
      --port 8080 --origin https://dice.example.org --trust-proxy
`;

class UsageError extends Error {}

// The options that take a value, with how each value is read.
const VALUED = {
  '--game': { key: 'game', read: (text) => text },
  '--dir': { key: 'dir', read: (text) => text },
  '--host': { key: 'host', read: readHost },
  '--port': { key: 'port', read: (text, name) => readInteger(text, name, 0, 65535) },
  '--max-games': { key: 'maxGames', read: (text, name) => readInteger(text, name, 1, 100000) },
  '--per-address': { key: 'perAddress', read: (text, name) => readInteger(text, name, 1, 100000) },
  '--idle-seconds': {
    key: 'idleSeconds',
    read: (text, name) => readInteger(text, name, 1, 31 * 24 * 3600),
  },
  '--origin': { key: 'origin', read: readOrigin },
};

const DEFAULTS = {
  host: '127.0.0.1',
  port: 8080,
  maxGames: 16,
  perAddress: 4,
  idleSeconds: 900,
  origin: null,
  trustProxy: false,
};

function readInteger(text, name, min, max) {
  if (!/^[0-9]+$/.test(text) || Number(text) < min || Number(text) > max) {
    throw new UsageError(`${name} takes a whole number from ${min} to ${max}, not '${text}'`);
  }
  return Number(text);
}

function readHost(text, name) {
  if (text === '' || /[\s/]/.test(text)) {
    throw new UsageError(`${name} takes an address or a host name, not '${text}'`);
  }
  return text;
}

// An origin is a scheme, a host and a port, nothing more: an address with a path, a
// query or a user is refused rather than cut, so a typing fault shows.
function readOrigin(text, name) {
  let url;
  try {
    url = new URL(text);
  } catch {
    throw new UsageError(`${name} takes an origin such as https://dice.example.org, not '${text}'`);
  }
  const bare = url.pathname === '/' && !text.endsWith('/') && !url.search && !url.hash;
  if (!['http:', 'https:'].includes(url.protocol) || !bare || url.username || url.password) {
    throw new UsageError(`${name} takes an origin such as https://dice.example.org, not '${text}'`);
  }
  return url.origin;
}

// Reads argv (without node and the script). Returns { help: true } for --help, or the
// options with the game and directory checked; throws UsageError otherwise.
function parseOptions(argv) {
  const options = { ...DEFAULTS };
  const given = new Set();
  for (let i = 0; i < argv.length; i++) {
    const argument = argv[i];
    if (argument === '-h' || argument === '--help') return { help: true };
    const equals = argument.startsWith('--') ? argument.indexOf('=') : -1;
    const name = equals > 0 ? argument.slice(0, equals) : argument;
    if (given.has(name)) throw new UsageError(`${name} is given twice`);
    if (name === '--trust-proxy') {
      if (equals > 0) throw new UsageError('--trust-proxy takes no value');
      options.trustProxy = true;
      given.add(name);
      continue;
    }
    const valued = VALUED[name];
    if (!valued) {
      throw new UsageError(
        argument.startsWith('-') ? `unknown option ${name}` : `unexpected argument '${argument}'`,
      );
    }
    let value;
    if (equals > 0) {
      value = argument.slice(equals + 1);
    } else {
      if (i + 1 >= argv.length) throw new UsageError(`${name} needs a value`);
      value = argv[++i];
    }
    options[valued.key] = valued.read(value, name);
    given.add(name);
  }
  if (!given.has('--game')) throw new UsageError('--game is required: the path of the game program');
  if (!given.has('--dir')) throw new UsageError('--dir is required: the game directory');
  checkGame(options.game);
  checkDirectory(options.dir);
  return options;
}

function checkGame(path) {
  let stat;
  try {
    stat = fs.statSync(path);
  } catch {
    throw new UsageError(`--game ${path}: no such file`);
  }
  if (!stat.isFile()) throw new UsageError(`--game ${path}: not a file`);
  try {
    fs.accessSync(path, fs.constants.X_OK);
  } catch {
    throw new UsageError(`--game ${path}: not executable`);
  }
}

function checkDirectory(path) {
  let stat;
  try {
    stat = fs.statSync(path);
  } catch {
    throw new UsageError(`--dir ${path}: no such directory`);
  }
  if (!stat.isDirectory()) throw new UsageError(`--dir ${path}: not a directory`);
}

module.exports = { parseOptions, UsageError, HELP, PROGRAM };
