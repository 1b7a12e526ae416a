'use strict';
// Who may open a game: the origins a page may connect from, and the client address a
// connection counts against.

const net = require('node:net');

// The text of HOST:PORT in a URL (an IPv6 address in brackets).
function hostPort(host, port) {
  return `${net.isIPv6(host) ? `[${host}]` : host}:${port}`;
}

// With --origin only that one; otherwise the page as the server serves it, at its
// listen address or at localhost, with the real port. Never an origin made from the
// request's own Host header, which a rebinding DNS name controls.
function allowedOrigins(origin, host, port) {
  if (origin) return new Set([origin]);
  return new Set([`http://${hostPort(host, port)}`, `http://localhost:${port}`]);
}

// The client's address: the socket's peer, or behind a trusted proxy the last entry of
// X-Forwarded-For, the one the proxy itself added (earlier entries are the client's own
// say). An IPv4 address mapped into IPv6 counts as the IPv4 one.
function clientAddress(request, trustProxy) {
  let address = request.socket.remoteAddress || 'unknown';
  if (trustProxy) {
    const header = request.headers['x-forwarded-for'];
    if (typeof header === 'string') {
      const entries = header.split(',').map((entry) => entry.trim());
      const last = entries[entries.length - 1];
      if (last) address = last;
    }
  }
  return address.startsWith('::ffff:') && net.isIPv4(address.slice(7)) ? address.slice(7) : address;
}

module.exports = { allowedOrigins, clientAddress, hostPort };
