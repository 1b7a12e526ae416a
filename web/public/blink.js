'use strict';
// Blinking text for the page's terminal. xterm.js keeps the blink attribute of a cell
// (SGR 5) but does not draw it, so the page does: after every write it finds the
// blinking cells of the screen and lays a patch of each one's background colour over
// it, in a layer that page.css shows for half of each blink period, as the PC's text
// screen hides a blinking character's foreground.

/* exported PcBlink */
class PcBlink {
  // term: an opened xterm.js Terminal; palette: its 16 colours; background: the
  // default background.
  constructor(term, palette, background) {
    this.term = term;
    this.palette = palette;
    this.background = background;
    this.layer = document.createElement('div');
    this.layer.className = 'pc-blink-layer';
    this.layer.setAttribute('aria-hidden', 'true');
    term.element.querySelector('.xterm-screen').appendChild(this.layer);
    this.cell = null;
    this.pending = false;
    this.drawn = '';
    term.onWriteParsed(() => this.schedule());
  }

  schedule() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.update();
    });
  }

  colourOf(cell) {
    const inverse = cell.isInverse();
    const isDefault = inverse ? cell.isFgDefault() : cell.isBgDefault();
    const isPalette = inverse ? cell.isFgPalette() : cell.isBgPalette();
    const value = inverse ? cell.getFgColor() : cell.getBgColor();
    if (isDefault) return inverse ? this.palette[7] : this.background;
    if (isPalette) return this.palette[value] || this.background;
    return `#${value.toString(16).padStart(6, '0')}`;
  }

  // The runs of blinking cells on the screen: [row, first column, count, colour].
  runs() {
    const buffer = this.term.buffer.active;
    const runs = [];
    for (let row = 0; row < this.term.rows; row++) {
      const line = buffer.getLine(buffer.viewportY + row);
      if (!line) continue;
      let run = null;
      for (let column = 0; column < this.term.cols; column++) {
        this.cell = line.getCell(column, this.cell || undefined);
        const blinking = this.cell && this.cell.isBlink();
        const colour = blinking ? this.colourOf(this.cell) : null;
        if (run && blinking && run[3] === colour) {
          run[2]++;
        } else {
          if (run) runs.push(run);
          run = blinking ? [row, column, 1, colour] : null;
        }
      }
      if (run) runs.push(run);
    }
    return runs;
  }

  update() {
    const runs = this.runs();
    const key = JSON.stringify(runs);
    if (key === this.drawn) return;
    this.drawn = key;
    const { cols, rows } = this.term;
    this.layer.replaceChildren(
      ...runs.map(([row, column, count, colour]) => {
        const patch = document.createElement('span');
        patch.style.left = `${(100 * column) / cols}%`;
        patch.style.top = `${(100 * row) / rows}%`;
        patch.style.width = `${(100 * count) / cols}%`;
        patch.style.height = `${100 / rows}%`;
        patch.style.background = colour;
        return patch;
      }),
    );
  }
}
