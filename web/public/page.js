'use strict';
// The game's page: an 80x25 xterm.js terminal in the PC's colours, joined to a game of
// its own on the server by a WebSocket. Every byte the terminal produces (keys, and its
// answers to the game's queries) goes to the game unchanged; the game's output is
// written to the terminal as it comes. The page never sends a size: the game needs
// 80x25, and the font is scaled so that the screen fits the window.
/* global Terminal, WebglAddon, PcBlink */

const COLUMNS = 80;
const ROWS = 25;

// The 16 colours of the PC's text screen (the CGA palette), in the terminal's ANSI
// order: black, red, green, brown (the PC's colour 6), blue, magenta, cyan, light grey,
// then the bright ones.
const PALETTE = [
  '#000000', '#AA0000', '#00AA00', '#AA5500', '#0000AA', '#AA00AA', '#00AAAA', '#AAAAAA',
  '#555555', '#FF5555', '#55FF55', '#FFFF55', '#5555FF', '#FF55FF', '#55FFFF', '#FFFFFF',
];
const NAMES = [
  'black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white',
  'brightBlack', 'brightRed', 'brightGreen', 'brightYellow', 'brightBlue', 'brightMagenta',
  'brightCyan', 'brightWhite',
];

const FULL_TEXT = 'Every table is taken, try again in a minute.';

const theme = {
  background: PALETTE[0],
  foreground: PALETTE[7],
  cursor: PALETTE[7],
  cursorAccent: PALETTE[0],
  selectionBackground: 'rgba(85, 255, 255, 0.4)',
};
NAMES.forEach((name, i) => {
  theme[name] = PALETTE[i];
});

const term = new Terminal({
  cols: COLUMNS,
  rows: ROWS,
  theme,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
  fontSize: 16,
  lineHeight: 1,
  letterSpacing: 0,
  scrollback: 0,
  // The PC's text cursor: a blinking underline.
  cursorStyle: 'underline',
  cursorBlink: true,
  customGlyphs: true,
  drawBoldTextInBrightColors: true,
  minimumContrastRatio: 1,
  screenReaderMode: true,
  macOptionIsMeta: false,
});

const container = document.getElementById('terminal');
const statusBox = document.getElementById('status');
const statusText = document.getElementById('status-text');
const newGameButton = document.getElementById('new-game');

term.open(container);
// The WebGL renderer draws the frame's blocks as shapes of their own (customGlyphs), so
// neighbouring blocks meet without a seam; without WebGL the page still plays, with
// the font's blocks.
try {
  const webgl = new WebglAddon.WebglAddon();
  webgl.onContextLoss(() => webgl.dispose());
  term.loadAddon(webgl);
} catch (error) {
  console.warn('WebGL renderer not available:', error);
}
const blink = new PcBlink(term, PALETTE, PALETTE[0]);

// Copying a selection (Ctrl-C, Ctrl-Insert, Cmd-C) copies it and sends nothing; with
// nothing selected, Ctrl-C goes to the game as in a terminal.
term.attachCustomKeyEventHandler((event) => {
  if (event.type !== 'keydown' || !term.hasSelection()) return true;
  const copy =
    ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c') ||
    (event.ctrlKey && event.key === 'Insert');
  return !copy;
});
document.addEventListener('copy', (event) => {
  if (!term.hasSelection()) return;
  event.clipboardData.setData('text/plain', term.getSelection());
  event.preventDefault();
});

// The largest whole font size at which the 80x25 screen fits the window beside the
// lines below it.
function fitFont() {
  const screen = term.element.querySelector('.xterm-screen');
  const spare = statusBox.offsetHeight + document.getElementById('links').offsetHeight + 40;
  for (let i = 0; i < 4; i++) {
    const width = screen.offsetWidth;
    const height = screen.offsetHeight;
    if (!width || !height) return;
    const scale = Math.min((window.innerWidth - 40) / width, (window.innerHeight - spare) / height);
    const size = Math.max(6, Math.floor(term.options.fontSize * scale));
    if (size === term.options.fontSize) return;
    term.options.fontSize = size;
  }
}

let socket = null;

function showStatus(text, offerNewGame) {
  statusText.textContent = text;
  newGameButton.hidden = !offerNewGame;
  statusBox.hidden = false;
}

function connect() {
  statusBox.hidden = true;
  term.reset();
  const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
  const ws = new WebSocket(`${scheme}//${location.host}/game`);
  ws.binaryType = 'arraybuffer';
  socket = ws;
  early = [];
  ws.addEventListener('open', () => {
    for (const bytes of early) ws.send(bytes);
    early = [];
  });
  ws.addEventListener('message', (event) => {
    term.write(typeof event.data === 'string' ? event.data : new Uint8Array(event.data));
  });
  ws.addEventListener('close', (event) => {
    if (socket !== ws) return;
    socket = null;
    if (event.code === 1013) {
      showStatus(FULL_TEXT, false);
    } else if (event.code === 1000) {
      const why = event.reason && event.reason !== 'the game has ended' ? ` (${event.reason})` : '';
      showStatus(`The game has ended${why}.`, true);
    } else if (event.reason) {
      showStatus(`The game could not go on: ${event.reason}.`, true);
    } else {
      showStatus('The connection to the game was lost.', true);
    }
  });
  term.focus();
}

// Keys typed while the connection is still being made wait for it (a few, as a
// keyboard buffer would), then go in order.
const EARLY_KEYS_MOST = 256;
let early = [];

function sendBytes(bytes) {
  if (!socket) return;
  if (socket.readyState === WebSocket.CONNECTING) {
    if (early.reduce((n, b) => n + b.length, 0) + bytes.length <= EARLY_KEYS_MOST) early.push(bytes);
  } else if (socket.readyState === WebSocket.OPEN) {
    socket.send(bytes);
  }
}

const encoder = new TextEncoder();
term.onData((data) => sendBytes(encoder.encode(data)));
// Bytes the terminal gives as a binary string (some of its reports): one byte a
// character.
term.onBinary((data) => {
  const bytes = new Uint8Array(data.length);
  for (let i = 0; i < data.length; i++) bytes[i] = data.charCodeAt(i) & 0xff;
  sendBytes(bytes);
});

// The terminal's name and version (XTVERSION, CSI > q), which xterm.js does not give
// itself: the game asks for it, and repeats the frame's blocks only on a terminal that
// names itself as one whose repeat takes any character, as xterm.js's does. The answer
// goes before xterm.js's own to the device attributes asked for next.
const XTERM_JS_VERSION = '6.0.0';
term.parser.registerCsiHandler({ prefix: '>', final: 'q' }, (params) => {
  if (params.length > 1 || (params.length === 1 && params[0] !== 0)) return false;
  sendBytes(encoder.encode(`\x1bP>|xterm.js(${XTERM_JS_VERSION})\x1b\\`));
  return true;
});

newGameButton.addEventListener('click', () => connect());
container.addEventListener('click', () => term.focus());
window.addEventListener('resize', () => fitFont());
document.fonts.ready.then(() => fitFont());
fitFont();
connect();
blink.update();
