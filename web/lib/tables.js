'use strict';
// The tables of the server: how many games run, in all and for each client address. A
// game holds its table from its start until its process has ended, saves included.

const FULL_REASON = 'every table is taken';
const ADDRESS_FULL_REASON = 'every table for this address is taken';

class Tables {
  constructor(maxGames, perAddress) {
    this.maxGames = maxGames;
    this.perAddress = perAddress;
    this.total = 0;
    this.byAddress = new Map();
  }

  // Why a new game from this address cannot start now, or null when it can.
  refusal(address) {
    if (this.total >= this.maxGames) return FULL_REASON;
    if ((this.byAddress.get(address) || 0) >= this.perAddress) return ADDRESS_FULL_REASON;
    return null;
  }

  take(address) {
    this.total++;
    this.byAddress.set(address, (this.byAddress.get(address) || 0) + 1);
  }

  give(address) {
    this.total--;
    const left = this.byAddress.get(address) - 1;
    if (left > 0) {
      this.byAddress.set(address, left);
    } else {
      this.byAddress.delete(address);
    }
  }
}

module.exports = { Tables };
