// A static file server for build/web/dist/ (or any folder) on this machine's loopback address, with the types the
// page needs (.wasm must be application/wasm to compile as it downloads). scripts/web.sh and the browser tests use it.
// Usage: node serve.js FOLDER [--port N]     (port 0 picks a free one; the address is printed once listening)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8'
};

// Resolves with the listening server; its address is server.url.
function serve(folder, port, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end('bad address');
      return;
    }
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end('outside the served folder');
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found: ' + name);
        return;
      }
      // Revalidated on every load, so a rebuilt game is picked up at once; offline play is the service worker's.
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache'
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.url = `http://${host}:${server.address().port}/`;
      resolve(server);
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const folder = args.find((arg, i) => !arg.startsWith('--') && args[i - 1] !== '--port');
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!folder || !fs.existsSync(path.join(folder, 'index.html')) || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: give the folder to serve (one with index.html) and, if wanted, --port N (0 to 65535)');
    process.exit(2);
  }
  // --lan serves to the machine's network too, so a phone on the same network opens the page (TO PHONE's address).
  const lan = args.includes('--lan');
  serve(folder, port, lan ? '0.0.0.0' : '127.0.0.1').then((server) => {
    console.log(`Corvalen is served on ${server.url} (Ctrl+C stops it)`);
    if (lan) {
      const listening = server.address().port;
      const addresses = Object.values(require('os').networkInterfaces()).flat()
        .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => `http://${a.address}:${listening}/`);
      if (addresses.length === 0) {
        console.log('serve: this machine has no network address a phone could reach; join a network and start again');
      }
      for (const address of addresses) {
        console.log(`A phone on the same network opens ${address}; for TO PHONE: corvalen --web-address ${address}`);
      }
    }
  }, (error) => {
    console.error(`serve: cannot listen on port ${port}: ${error.message}; choose another with --port N`);
    process.exit(1);
  });
}
