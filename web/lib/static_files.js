'use strict';
// The server's own files, the only ones it serves: a fixed table from a URL path to a
// file read once at start. No part of a URL ever reaches the file system.

const fs = require('node:fs');
const path = require('node:path');

const PUBLIC = path.join(__dirname, '..', 'public');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

const TABLE = {
  '/': path.join(PUBLIC, 'index.html'),
  '/page.js': path.join(PUBLIC, 'page.js'),
  '/blink.js': path.join(PUBLIC, 'blink.js'),
  '/page.css': path.join(PUBLIC, 'page.css'),
  '/xterm.js': require.resolve('@xterm/xterm/lib/xterm.js'),
  '/xterm.css': require.resolve('@xterm/xterm/css/xterm.css'),
  '/addon-webgl.js': require.resolve('@xterm/addon-webgl/lib/addon-webgl.js'),
};

// Reads every file of the table: URL path -> { type, body }.
function loadStaticFiles() {
  const files = new Map();
  for (const [urlPath, file] of Object.entries(TABLE)) {
    files.set(urlPath, { type: TYPES[path.extname(file)], body: fs.readFileSync(file) });
  }
  return files;
}

module.exports = { loadStaticFiles };
