'use strict';
// The /scores page: the game's own high-score listing (kubolan --scores) read afresh
// for every request and shown as an HTML table. One listing runs at a time; a request
// that cannot have its listing within 10 s gets 503.

const { execFile } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const LIMIT_MS = 10 * 1000;
const MOST_WAITING = 64;
const HIGH_SCORE_FILE = 'KUBOLAN.SCO';

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// One line of the listing: the rank from the left and the score from the right, so a
// name may hold blanks, two in a row among them. Null for a line of another form.
function parseListingLine(line) {
  const match = /^ *([0-9]+)  (.*)  (-?[0-9]+)$/.exec(line);
  if (!match) return null;
  return { rank: Number(match[1]), name: match[2], score: match[3] };
}

// The entries of the listing's standard output, or null when a line is not an entry
// (never a part of the list).
function parseListing(text) {
  if (text === 'no scores yet\n') return [];
  if (!text.endsWith('\n')) return null;
  const entries = [];
  for (const line of text.slice(0, -1).split('\n')) {
    const entry = parseListingLine(line);
    if (!entry) return null;
    entries.push(entry);
  }
  return entries;
}

function pageHtml(title, body) {
  return (
    '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n' +
    '<meta name="viewport" content="width=device-width, initial-scale=1">\n' +
    `<title>${escapeHtml(title)}</title>\n<link rel="icon" href="data:,">\n` +
    '<link rel="stylesheet" href="/page.css">\n' +
    `</head>\n<body class="scores">\n<h1>${escapeHtml(title)}</h1>\n${body}` +
    '<p><a href="/">Play KUBOLANDIA</a></p>\n</body>\n</html>\n'
  );
}

function tableHtml(entries) {
  const rows = entries
    .map(
      (e) =>
        `<tr><td class="rank">${e.rank}</td><td class="name">${escapeHtml(e.name)}</td>` +
        `<td class="score">${escapeHtml(e.score)}</td></tr>\n`,
    )
    .join('');
  const empty = entries.length === 0 ? '<p>No scores yet</p>\n' : '';
  return (
    '<table>\n<thead><tr><th scope="col">Rank</th><th scope="col">Name</th>' +
    `<th scope="col">Score</th></tr></thead>\n<tbody>\n${rows}</tbody>\n</table>\n${empty}`
  );
}

// Whether the directory has no high-score file at all (a link or anything else at the
// name is the game's to judge).
function noHighScoreFile(dir) {
  try {
    fs.lstatSync(path.join(dir, HIGH_SCORE_FILE));
    return false;
  } catch (error) {
    return error.code === 'ENOENT';
  }
}

class ScoresPage {
  constructor({ game, dir, env }) {
    this.game = game;
    this.dir = dir;
    this.env = env;
    this.waiting = [];
    this.running = null;
  }

  // Answers one request: 200 with the table, 500 with the game's message, or 503.
  handle(response) {
    if (this.waiting.length >= MOST_WAITING) {
      this.send(response, 503, pageHtml('Scores', '<p>The scores are busy: try again soon.</p>\n'));
      return;
    }
    const request = { response, timer: null, done: false };
    request.timer = setTimeout(() => this.expire(request), LIMIT_MS);
    this.waiting.push(request);
    this.next();
  }

  // A request whose time ran out, waiting or with its listing running; a listing
  // that outlives its request is ended.
  expire(request) {
    const index = this.waiting.indexOf(request);
    if (index >= 0) this.waiting.splice(index, 1);
    if (this.running && this.running.request === request) {
      this.running.child.kill('SIGTERM');
    }
    request.done = true;
    this.send(
      request.response,
      503,
      pageHtml('Scores', '<p>The scores could not be read in time: try again soon.</p>\n'),
    );
  }

  next() {
    if (this.running || this.waiting.length === 0) return;
    const request = this.waiting.shift();
    const child = execFile(
      this.game,
      ['--scores'],
      { cwd: this.dir, env: this.env, maxBuffer: 1024 * 1024, encoding: 'utf8' },
      (error, stdout, stderr) => {
        this.running = null;
        if (!request.done) {
          clearTimeout(request.timer);
          request.done = true;
          this.answer(request.response, error, stdout, stderr);
        }
        this.next();
      },
    );
    child.stdin.end();
    this.running = { request, child };
  }

  answer(response, error, stdout, stderr) {
    if (!error) {
      const entries = parseListing(stdout);
      if (entries) {
        this.send(response, 200, pageHtml('KUBOLANDIA top players', tableHtml(entries)));
        return;
      }
      this.send(response, 500, pageHtml('Scores', '<p>The game listed the scores in a form this page cannot read.</p>\n'));
      return;
    }
    if (error.code === 1 && noHighScoreFile(this.dir)) {
      this.send(response, 200, pageHtml('KUBOLANDIA top players', tableHtml([])));
      return;
    }
    const message = stderr.trim() || `the listing ended with ${error.signal || `status ${error.code}`}`;
    this.send(response, 500, pageHtml('Scores', `<p class="failure">${escapeHtml(message)}</p>\n`));
  }

  send(response, status, html) {
    if (response.headersSent || response.destroyed) return;
    response.writeHead(status, {
      'Content-Type': 'text/html; charset=utf-8',
      'Cache-Control': 'no-store',
    });
    response.end(html);
  }
}

module.exports = { ScoresPage };
