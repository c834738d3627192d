#!/usr/bin/env node
// Checks replays with the browser build: the page (index.html?verify=...)
// takes them from the server, verifies each as `tessaro verify` does and
// prints its line on the console; this prints the lines.
//
//   node tests/web/browser_verify.mjs [--site DIR] [--chromium FILE] FOLDER
//
// Exits 0 when every replay of FOLDER (*.tsr) is ok, 1 otherwise.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { chromium } from 'playwright-core';

import { StaticSiteServer } from './static_site_server.mjs';

const Repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: {
    site: { type: 'string', default: path.join(Repository, 'build/web/site') },
    chromium: { type: 'string', default: process.env.CHROMIUM ?? '/usr/bin/chromium' },
  },
});
if (positionals.length !== 1) {
  console.error('usage: browser_verify.mjs [--site DIR] [--chromium FILE] FOLDER');
  process.exit(2);
}
const deadline = setTimeout(() => {
  console.error('browser verify: FAILED: still running after 20 minutes');
  process.exit(1);
}, 20 * 60 * 1000);
deadline.unref();

const folder = path.resolve(positionals[0]);
const names = (await fs.readdir(folder)).filter((name) => name.endsWith('.tsr')).sort();
// The site and the replays under one root: the site's files by link, the
// replays in verify/.
const root = await fs.mkdtemp(path.join(os.tmpdir(), 'tessaro-browser-verify-'));
let status = 1;
try {
  for (const file of await fs.readdir(options.site)) {
    await fs.symlink(path.join(path.resolve(options.site), file), path.join(root, file));
  }
  await fs.symlink(folder, path.join(root, 'verify'));
  const server = new StaticSiteServer(root);
  const base = await server.start();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  // Chromium's sandbox needs user namespaces, which a container run as root lacks.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: options.chromium, args });
  try {
    const lines = [];
    // A few replays a page: the list rides in its address.
    for (let start = 0; start < names.length; start += 20) {
      const batch = names.slice(start, start + 20);
      const page = await browser.newPage();
      const done = new Promise((resolve) => {
        page.on('console', (message) => {
          const text = message.text();
          if (/^(ok |MISMATCH |error )/.test(text)) lines.push(text.replace('/verify/', `${folder}/`));
          if (text.startsWith('verified ')) resolve(text);
        });
        page.on('pageerror', (error) => resolve(`uncaught: ${error.message}`));
      });
      await page.goto(`${base}index.html?verify=${batch.map(encodeURIComponent).join(',')}`);
      const summary = await done;
      await page.close();
      if (!summary.startsWith('verified ')) throw new Error(summary);
    }
    for (const line of lines) console.log(line);
    status = lines.length === names.length && lines.every((line) => line.startsWith('ok ')) ? 0 : 1;
  } finally {
    await browser.close();
    await server.stop();
  }
} finally {
  await fs.rm(root, { recursive: true, force: true });
}
process.exit(status);
