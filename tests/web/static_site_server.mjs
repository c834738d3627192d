// Serves one folder on the loopback, read-only, with the types a browser
// insists on (it compiles a .wasm as it streams only when it says so).
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

export class StaticSiteServer {
  constructor(root) {
    this.root = path.resolve(root);
    this.served = [];  // { path, status } of every request, in order
    this.server = http.createServer((request, response) => {
      this.answer(request, response).catch((error) => {
        if (!response.headersSent) response.writeHead(500);
        response.end();
        this.served.push({ path: request.url, status: 500, error: String(error) });
      });
    });
  }

  async start() {
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', resolve);
    });
    return `http://127.0.0.1:${this.server.address().port}/`;
  }

  async stop() {
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }

  failures() {
    return this.served.filter((entry) => entry.status >= 400);
  }

  async answer(request, response) {
    const finish = (status, headers = {}, body = undefined) => {
      response.writeHead(status, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      this.served.push({ path: request.url, status });
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      finish(405, { Allow: 'GET, HEAD' });
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://site/').pathname);
    } catch {
      finish(400);
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    // Nothing outside the folder, whatever the address says.
    const file = path.resolve(this.root, '.' + path.posix.normalize(name));
    if (file !== this.root && !file.startsWith(this.root + path.sep)) {
      finish(403);
      return;
    }
    let body;
    try {
      body = await fs.readFile(file);
    } catch {
      finish(404);
      return;
    }
    finish(200, {
      'Content-Type': Types[path.extname(file)] ?? 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-store',
    }, body);
  }
}
