'use strict';
// The server's log: one line on standard error per event, with the time. Keys are
// never logged, nor anything else a player typed.

function logLine(text) {
  process.stderr.write(`${new Date().toISOString()} ${text}\n`);
}

function logGameStarted(address, pid) {
  logLine(`game started: address ${address}, pid ${pid}`);
}

// How the game ended: its exit status, or the signal that ended it.
function endText(exitCode, signal) {
  return signal ? `signal ${signal}` : `exit status ${exitCode}`;
}

function logGameEnded(address, pid, exitCode, signal, seconds) {
  logLine(
    `game ended: address ${address}, pid ${pid}, ${endText(exitCode, signal)}, ` +
      `${seconds.toFixed(1)} s`,
  );
}

module.exports = { logLine, logGameStarted, logGameEnded };
