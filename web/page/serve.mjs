// SPDX-License-Identifier: MIT
// Serves the browser version's folder on 127.0.0.1 only: node web/page/serve.mjs DIR [PORT]. Port 0
// takes a free one; the address goes to stdout as "serving http://127.0.0.1:PORT/".
// Regular files whose real path lies inside the folder, read with GET or HEAD; each file is
// streamed as the client reads it, and one connection is answered one request at a time.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

// Requests one connection may send ahead of its answers; a client that sends more without
// reading is cut off rather than remembered.
export const MAX_WAITING_REQUESTS = 32;

class NotFound extends Error {}

// The real file an address names, or NotFound: links are followed, and where they end must be
// a regular file inside the folder.
async function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    throw new NotFound();
  }
  if (path.includes('\0')) throw new NotFound();
  const named = resolve(join(root, path === '/' ? 'index.html' : path));
  const inside = (p) => p === root || p.startsWith(root + sep);
  if (!inside(named)) throw new NotFound();
  let real, info;
  try {
    real = await realpath(named);
    info = await stat(real);
  } catch {
    throw new NotFound();
  }
  if (!inside(real) || !info.isFile()) throw new NotFound();
  return { real, size: info.size };
}

function answer(root, request, response, done) {
  response.once('close', done);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' });
    response.end('only GET and HEAD\n');
    return;
  }
  fileFor(root, request.url).then(({ real, size }) => {
    response.writeHead(200, {
      'Content-Type': types[extname(real)] || 'application/octet-stream', 'Content-Length': size, 'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    // pipe waits for the client to take each piece before reading the next.
    const body = createReadStream(real);
    body.once('error', () => response.destroy());
    response.once('close', () => body.destroy());
    body.pipe(response);
  }, (e) => {
    const missing = e instanceof NotFound;
    response.writeHead(missing ? 404 : 500, { 'Content-Type': 'text/plain' });
    response.end(missing ? 'not found\n' : 'error\n');
  });
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer();
  // Answers go out in the order asked: a connection's next request starts when the one before
  // has been answered, so a pipelined burst holds one open file, not one per request.
  server.on('request', (request, response) => {
    const socket = request.socket;
    const queue = socket.orvantaQueue || (socket.orvantaQueue = { busy: false, waiting: [] });
    const next = () => {
      const item = queue.waiting.shift();
      if (!item) {
        queue.busy = false;
        return;
      }
      queue.busy = true;
      answer(server.orvantaRoot, item.request, item.response, next);
    };
    if (queue.waiting.length >= MAX_WAITING_REQUESTS) {
      socket.destroy();
      return;
    }
    queue.waiting.push({ request, response });
    if (!queue.busy) next();
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    // The folder's own real path: the site may be reached through a link.
    realpath(root).then((real) => {
      server.orvantaRoot = real;
      server.listen(port, '127.0.0.1', () => done(server));
    }, fail);
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/page/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`serving http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
