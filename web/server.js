#!/usr/bin/env node
'use strict';
// KUBOLANDIA in a browser: serves the page and gives every visitor a game of their own.
// Usage: node web/server.js --game PATH --dir DIR [OPTION...] (--help lists them).

const path = require('node:path');
const { parseOptions, UsageError, HELP, PROGRAM } = require('./lib/options');
const { WebServer } = require('./lib/web_server');
const { hostPort } = require('./lib/origin');
const { logLine } = require('./lib/log');

// The longest wait for the games to save and end once the server is told to stop: the
// game's own save after a hang-up waits up to 30 s for the directory's lock.
const STOP_WAIT_MS = 40 * 1000;

async function main() {
  let options;
  try {
    options = parseOptions(process.argv.slice(2));
  } catch (error) {
    if (!(error instanceof UsageError)) throw error;
    process.stderr.write(`${PROGRAM}: ${error.message}\n`);
    process.stderr.write(`Try 'node web/server.js --help' for more information.\n`);
    process.exitCode = 2;
    return;
  }
  if (options.help) {
    process.stdout.write(HELP);
    return;
  }
  options.game = path.resolve(options.game);
  options.dir = path.resolve(options.dir);

  const server = new WebServer(options);
  let port;
  try {
    port = await server.listen();
  } catch (error) {
    process.stderr.write(
      `${PROGRAM}: cannot listen on ${hostPort(options.host, options.port)}: ${error.message}\n`,
    );
    process.exitCode = 1;
    return;
  }
  process.stdout.write(`http://${hostPort(options.host, port)}/\n`);

  let stopping = false;
  const stop = async (signal) => {
    if (stopping) {
      logLine(`${signal} again: still waiting for ${server.sessions.size} game(s) to save and end`);
      return;
    }
    stopping = true;
    logLine(`${signal}: hanging up ${server.sessions.size} game(s)`);
    const left = await server.stop(STOP_WAIT_MS);
    if (left.length === 0) {
      logLine('every game has ended');
      process.exit(0);
    }
    for (const session of left) {
      logLine(`game still running after ${STOP_WAIT_MS / 1000} s: address ${session.address}, pid ${session.pid}`);
    }
    process.exit(1);
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
}

main();
