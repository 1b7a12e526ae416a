'use strict';
// Replays a game's frames into xterm.js (@xterm/headless, the release the page runs),
// one frame at a time, and compares the terminal with each frame's screen cell for
// cell: character, foreground, background, blinking, cursor.
//
// The frames come from the benchmark or the renderer's replay test (the replay file of
// tests/support/replay_file.h: the bytes sent for each frame and the screen it must show).
// Before the first frame and before each repaint the terminal is garbled, which the
// frame must mend.
//
// Usage: node xterm_headless_replay.js FRAMES...   one line per file; status 1 on a
// mismatch, 2 on a file it cannot read.

const fs = require('node:fs');
const path = require('node:path');
const { Terminal } = require('@xterm/headless');

const WIDTH = 80;
const HEIGHT = 25;
// PC colours 0-7 as the ANSI colours the terminal numbers them by.
const PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7];
const BLINK = 16;

let garble = '';
for (let row = 1; row <= HEIGHT; row++) {
  garble += `\x1b[0;1;5;35;46m\x1b[${row};1H${'Z'.repeat(WIDTH - (row === HEIGHT ? 1 : 0))}`;
}

// The frames of a file: { repaint, cursor: [row, column], bytes, rows of cells }, each
// cell { char, foreground (PC, or null for a blank), background (PC, or 'd') }.
function readFrames(file) {
  const data = fs.readFileSync(file);
  const frames = [];
  let at = 0;
  const line = () => {
    const end = data.indexOf(0x0a, at);
    if (end < 0) throw new Error(`${file}: cut short`);
    const text = data.toString('latin1', at, end);
    at = end + 1;
    return text;
  };
  while (at < data.length) {
    const [word, , repaint, row, column, size] = line().split(' ');
    if (word !== 'FRAME') throw new Error(`${file}: no frame at byte ${at}`);
    const bytes = data.subarray(at, at + Number(size));
    at += Number(size) + 1;
    const rows = [];
    for (let r = 0; r < HEIGHT; r++) {
      rows.push(
        line()
          .split(' ')
          .map((cell) => {
            const [code, foreground, background] = cell.split(',');
            return {
              char: String.fromCodePoint(parseInt(code, 16)),
              foreground: foreground === '-' ? null : Number(foreground),
              background: background === 'd' ? 'd' : Number(background),
            };
          }),
      );
    }
    frames.push({ repaint: repaint === '1', cursor: [Number(row), Number(column)], bytes, rows });
  }
  return frames;
}

function write(term, data) {
  return new Promise((resolve) => term.write(data, resolve));
}

// The first difference between the terminal and the frame, or null.
function difference(term, frame) {
  const buffer = term.buffer.active;
  for (let r = 0; r < HEIGHT; r++) {
    const line = buffer.getLine(buffer.viewportY + r);
    for (let c = 0; c < WIDTH; c++) {
      const wanted = frame.rows[r][c];
      const cell = line.getCell(c);
      const char = cell.getChars() || ' ';
      const background = cell.isBgDefault() ? 'd' : cell.isBgPalette() ? cell.getBgColor() : 'rgb';
      const wantedBackground = wanted.background === 'd' ? 'd' : PC_TO_ANSI[wanted.background & 7];
      let fault = char !== wanted.char || background !== wantedBackground;
      if (!fault && wanted.foreground !== null && wanted.char !== ' ') {
        const pc = wanted.foreground;
        const foreground = cell.isFgPalette() ? cell.getFgColor() : 'default';
        fault = foreground !== PC_TO_ANSI[pc & 7] + (pc & 8) || Boolean(cell.isBlink()) !== Boolean(pc & BLINK);
      }
      if (fault) {
        return `row ${r + 1} column ${c + 1}: ${JSON.stringify(char)} fg ${cell.getFgColor()} bg ${background}` +
          ` blink ${cell.isBlink()}, wanted ${JSON.stringify(wanted.char)} fg ${wanted.foreground}` +
          ` bg ${wantedBackground}`;
      }
    }
  }
  const cursor = [buffer.cursorY + 1, buffer.cursorX + 1];
  if (cursor[0] !== frame.cursor[0] || cursor[1] !== frame.cursor[1]) {
    return `cursor at ${cursor}, wanted ${frame.cursor}`;
  }
  return null;
}

async function replay(file) {
  const frames = readFrames(file);
  const term = new Terminal({ cols: WIDTH, rows: HEIGHT, scrollback: 0, allowProposedApi: true });
  for (let i = 0; i < frames.length; i++) {
    if (i === 0 || frames[i].repaint) await write(term, garble);
    await write(term, frames[i].bytes);
    const fault = difference(term, frames[i]);
    if (fault) return `xterm_headless_replay ${path.basename(file)}: frame ${i}: ${fault}`;
  }
  term.dispose();
  return null;
}

async function main(files) {
  let failed = false;
  for (const file of files) {
    let fault;
    try {
      fault = await replay(file);
    } catch (error) {
      console.log(`xterm_headless_replay ${path.basename(file)}: ${error.message}`);
      process.exitCode = 2;
      return;
    }
    failed = failed || fault !== null;
    console.log(fault ||
      `xterm_headless_replay ${path.basename(file)}: every frame cell for cell, cursor included`);
  }
  if (failed) process.exitCode = 1;
}

main(process.argv.slice(2));
