// The page's server (web/page/serve.mjs) against what once went wrong: one connection pipelining
// hundreds of requests for the biggest file took it from 43 MB to 828 MB; a link inside the site
// served /etc/passwd; POST, DELETE and OPTIONS were answered with the file. Run: node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { connect } from 'node:net';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

const serverScript = fileURLToPath(new URL('../page/serve.mjs', import.meta.url));

// A site of a page, a 3 MB program, and links to a secret beside the site and to a file inside.
function makeSite() {
  const top = mkdtempSync(join(tmpdir(), 'orvanta-serve-'));
  const site = join(top, 'site');
  mkdirSync(site);
  writeFileSync(join(site, 'index.html'), '<p>page</p>\n');
  writeFileSync(join(site, 'orvanta.wasm'), Buffer.alloc(3 << 20, 7));
  writeFileSync(join(top, 'secret.txt'), 'root:x:0:0\n');
  symlinkSync(join(top, 'secret.txt'), join(site, 'passwd'));
  symlinkSync(join(top), join(site, 'up'));
  symlinkSync('index.html', join(site, 'home.html'));
  return { top, site };
}

// The server in a process of its own, so its memory is its own.
async function startServer(site) {
  const child = spawn(process.execPath, [serverScript, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  for await (const chunk of child.stdout) {
    out += chunk;
    const m = /serving http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
    if (m) return { child, port: Number(m[1]) };
  }
  throw new Error('the server did not start');
}

function residentMegabytes(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) / 1024;
}

async function request(port, method, path) {
  const response = await fetch(`http://127.0.0.1:${port}${path}`, { method });
  return { status: response.status, body: Buffer.from(await response.arrayBuffer()), headers: response.headers };
}

test('one connection pipelining 300 requests it never reads holds little memory', async () => {
  const { top, site } = makeSite();
  const { child, port } = await startServer(site);
  try {
    const before = residentMegabytes(child.pid);
    const socket = connect(port, '127.0.0.1');
    await new Promise((done) => socket.once('connect', done));
    socket.pause();  // nothing is read: what is sent piles up at the server or in the kernel
    socket.write('GET /orvanta.wasm HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(300));
    let peak = before;
    for (let i = 0; i < 30; ++i) {
      await sleep(100);
      peak = Math.max(peak, residentMegabytes(child.pid));
    }
    socket.destroy();
    assert.ok(peak - before < 64, `the server grew from ${before.toFixed(0)} MB to ${peak.toFixed(0)} MB`);
  } finally {
    child.kill();
    rmSync(top, { recursive: true, force: true });
  }
});

test('only regular files inside the site, only GET and HEAD', async () => {
  const { top, site } = makeSite();
  const { child, port } = await startServer(site);
  try {
    const cases = [
      ['GET', '/', 200, '<p>page</p>\n'],
      ['GET', '/home.html', 200, '<p>page</p>\n'],  // a link that stays inside
      ['HEAD', '/index.html', 200, ''],
      ['GET', '/passwd', 404],
      ['GET', '/up/secret.txt', 404],
      ['GET', '/%2e%2e/secret.txt', 404],
      ['GET', '/up', 404],
      ['GET', '/nothing', 404],
      ['POST', '/index.html', 405],
      ['DELETE', '/index.html', 405],
      ['OPTIONS', '/index.html', 405],
      ['PUT', '/index.html', 405],
    ];
    for (const [method, path, status, body] of cases) {
      const r = await request(port, method, path);
      assert.equal(r.status, status, `${method} ${path}`);
      assert.ok(!r.body.toString().includes('root:'), `${method} ${path} gave the secret away`);
      if (body !== undefined) assert.equal(r.body.toString(), body, `${method} ${path}`);
      if (status === 405) assert.equal(r.headers.get('allow'), 'GET, HEAD');
    }
    const head = await request(port, 'HEAD', '/orvanta.wasm');
    assert.equal(head.headers.get('content-length'), String(3 << 20));
    const wasm = await request(port, 'GET', '/orvanta.wasm');
    assert.equal(wasm.body.length, 3 << 20);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  } finally {
    child.kill();
    rmSync(top, { recursive: true, force: true });
  }
});
