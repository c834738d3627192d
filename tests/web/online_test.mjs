#!/usr/bin/env node
// The game online, as a person meets it: `tessaro serve` started on loopback
// with the web site, its address opened in headless Chromium on an emulated
// phone, two matches played by taps in a tournament the service deals, each
// verified and ranked on the results screen, the leaderboard from the lobby,
// and a match watched from it. Two desktop clients play the same tournament
// meanwhile, headless; the leaderboard, read through the API, ranks all three
// by their verified scores.
//
//   node tests/web/online_test.mjs [--site DIR] [--native FILE] [--shots DIR] [--chromium FILE]
//     [--readme DIR]
//
// Exits non-zero, saying why, at the first thing that goes wrong.
import { spawn } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { chromium } from 'playwright-core';

import {
  BrowserTest, PageWatch, Place, Repository, TestFailure, closeTutorial, fail, loadPage, prepare, seconds, shown,
  watchFrames,
} from './browser_page.mjs';
import { Colour } from './game_screen.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: path.join(Repository, 'build/web/site') },
    native: { type: 'string', default: path.join(Repository, 'build/release/bin/tessaro') },
    shots: { type: 'string', default: path.join(Repository, 'build/web/online-shots') },
    chromium: { type: 'string', default: process.env.CHROMIUM ?? '/usr/bin/chromium' },
    // Where to put the README's pictures of the page online.
    readme: { type: 'string' },
  },
});
const Deadline = setTimeout(() => {
  console.error('online test: FAILED: still running after 8 minutes');
  process.exit(1);
}, 8 * 60 * 1000);
Deadline.unref();

// Short matches: the page plays them in real time.
const MatchSeconds = 15;
const Catalogue = {
  tournaments: [{
    name: 'Practice', isCash: false,
    rules: { time: MatchSeconds, lives: 5, moves: 50, isCash: false },
  }],
};

// The online lobby's first card, and a leaderboard's first line.
const Online = {
  firstCardBoard: { x: 824, y: 462 },
  firstWatch: { x: 880, y: 420 },
  exit: { x: 540, y: 1525 },
};

const Screens = {
  lobby: {
    what: "the online lobby's card with Top 10 and Play",
    checks: (s) => [
      ['the gold title', s.share({ x: 90, y: 100, w: 900, h: 100 }, Colour.gold) > 0.05],
      ["the card's blue Top 10", s.share({ x: 720, y: 440, w: 220, h: 40 }, Colour.blue) > 0.4],
      ["the card's orange Play", s.share({ x: 720, y: 560, w: 220, h: 40 }, Colour.orange) > 0.4],
    ],
  },
  verified: {
    what: 'the results with the verdict in gold and the top ten',
    checks: (s) => [
      ['the orange Play again', s.share({ x: 330, y: 1330, w: 420, h: 60 }, Colour.orange) > 0.5],
      ['the verdict in gold', s.share({ x: 260, y: 890, w: 560, h: 40 }, Colour.gold) > 0.1],
      ['a line of the top ten', s.share({ x: 150, y: 965, w: 400, h: 36 }, Colour.bright) > 0.03],
    ],
  },
  board: {
    what: 'the leaderboard with a line and its Watch',
    checks: (s) => [
      ["the first line's blue Watch", s.share({ x: 820, y: 400, w: 120, h: 40 }, Colour.blue) > 0.4],
      ['the gold rank', s.share({ x: 95, y: 390, w: 60, h: 60 }, Colour.gold) > 0.1],
      ['no Play pill', s.share({ x: 720, y: 560, w: 220, h: 40 }, Colour.orange) < 0.1],
    ],
  },
  replay: {
    what: "the replay of a match, with the player's bar and clock",
    checks: (s) => [
      ["the bar's clock", s.share({ x: 170, y: 1805, w: 300, h: 45 }, Colour.bright) > 0.15],
      ['a dark sky beside the target', s.share({ x: 20, y: 560, w: 260, h: 320 }, Colour.dark) > 0.7],
      ['the target, not sky', s.share({ x: 440, y: 620, w: 200, h: 200 }, Colour.bright) > 0.4],
    ],
  },
};

// `tessaro serve` on a free loopback port; resolves once it listens.
async function startService(folder) {
  const catalogue = path.join(folder, 'catalogue.json');
  await fs.writeFile(catalogue, JSON.stringify(Catalogue));
  const service = spawn(options.native, ['serve', '--data', path.join(folder, 'service'), '--listen', '127.0.0.1:0',
    '--workers', '2', '--catalogue', catalogue, '--site', options.site], { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  const base = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new TestFailure(`the service did not start: ${said}`)), 20000);
    service.stdout.on('data', (chunk) => {
      said += chunk;
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)\//.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    service.stderr.on('data', (chunk) => { said += chunk; });
    service.on('exit', (code) => reject(new TestFailure(`the service ended (${code}) before it listened: ${said}`)));
  });
  return { service, base };
}

async function api(base, route) {
  const answer = await fetch(base + route);
  if (!answer.ok) fail(`${route} answered ${answer.status}: ${await answer.text()}`);
  return answer.json();
}

// A desktop client: the game headless, a built-in player playing one match
// through the service, kept to the clock. Resolves with its verdict lines.
function desktopClient(base, folder, bot) {
  return new Promise((resolve) => {
    const client = spawn(options.native, ['--headless', '--server', base, '--bot', bot, '--tournament', 'Practice',
      '--data-dir', folder], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    client.stdout.on('data', (chunk) => { said += chunk; });
    client.stderr.on('data', (chunk) => { said += chunk; });
    client.on('exit', (code) => resolve({ code, said }));
  });
}

// Taps at the target until the match has ended.
async function playByTaps(test, watch, ends) {
  const started = Date.now();
  for (let taps = 0; watch.count('match_end') < ends; ++taps) {
    watch.assertClean('during the match');
    if (Date.now() - started > (MatchSeconds + 60) * 1000) fail('the match did not end by its clock');
    await test.tap({ x: Place.throwAt.x + ((taps * 37) % 160) - 80, y: Place.throwAt.y });
    await test.page.waitForTimeout(350);
  }
}

async function waitForCount(test, watch, event, count, timeoutMs) {
  for (const until = Date.now() + timeoutMs; watch.count(event) < count;) {
    watch.assertClean(`while waiting for the log's "${event}"`);
    if (Date.now() > until) {
      const file = await test.save(`no-${event}`);
      const last = watch.events.slice(-8).map((line) => JSON.stringify(line)).join('\n  ');
      fail(`the match log has ${watch.count(event)} "${event}", not ${count} (the screen is in ${file}); ` +
        `its last lines:\n  ${last}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function playOnline(base, folder) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: options.chromium, args });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await context.addInitScript(watchFrames);
    const page = await context.newPage();
    const watch = new PageWatch();
    watch.attach(page);
    const test = new BrowserTest(page, watch, options.shots);
    console.log(`${browser.version()} headless, a 390 × 844 phone at 3×, at ${base}/`);

    // The desktop clients play meanwhile, through the same service.
    const clients = [desktopClient(base, path.join(folder, 'desktop-1'), 'skilled:0.3'),
      desktopClient(base, path.join(folder, 'desktop-2'), 'perfect')];

    await loadPage(test, () => page.goto(`${base}/?log`, { waitUntil: 'load' }));
    await test.waitForScreen('home', 30000);
    await test.tap(Place.homePlay);
    await test.waitForScreen('lobby', 20000, Screens);
    const scores = [];
    for (let match = 1; match <= 2; ++match) {
      await test.tap(match === 1 ? Place.firstCardPlay : Place.playAgain);
      await waitForCount(test, watch, 'match_begin', match, 20000);
      const begin = watch.events.filter((line) => line.event === 'match_begin')[match - 1];
      if (begin.match !== 'Practice') fail(`the match began in "${begin.match}", not the service's Practice`);
      await closeTutorial(test);
      await playByTaps(test, watch, match);
      await waitForCount(test, watch, 'final_score', match, 30000);
      scores.push(watch.events.filter((line) => line.event === 'final_score')[match - 1].score);
      const started = Date.now();
      await test.waitForScreen('verified', 60000, Screens);
      console.log(`  match ${match}: final score ${scores[match - 1]}, verified on the results screen ` +
        `${seconds(Date.now() - started)} after they showed`);
      if (match === 2 && options.readme) {
        await page.screenshot({ path: path.join(options.readme, 'web-online-results.png'), scale: 'css' });
      }
    }

    // The lobby again, and the leaderboard from its card.
    await test.tap(Online.exit);
    await test.waitForScreen('home', 20000);
    await test.tap(Place.homePlay);
    await test.waitForScreen('lobby', 20000, Screens);
    const desktop = await Promise.all(clients);
    for (const [i, { code, said }] of desktop.entries()) {
      if (code !== 0 || !/service: Practice match m_\w+ verified/.test(said)) {
        fail(`desktop client ${i + 1} did not have its match verified (exit ${code}):\n${said}`);
      }
    }
    await test.tap(Online.firstCardBoard);
    await test.waitForScreen('board', 20000, Screens);
    if (options.readme) await page.screenshot({ path: path.join(options.readme, 'web-online-board.png'), scale: 'css' });

    // Three players, ranked by their verified scores, the page's its best.
    const board = await api(base, '/v1/tournaments/practice/leaderboard?limit=10');
    const listed = board.map((e) => `${e.rank}. ${e.name} ${e.score}`).join(', ');
    if (board.length !== 3) fail(`the leaderboard holds ${board.length} players, not 3: ${listed}`);
    for (let i = 1; i < board.length; ++i) {
      if (board[i].score > board[i - 1].score) fail(`the leaderboard is out of order: ${listed}`);
    }
    const guest = board.find((e) => e.name.startsWith('Guest'));
    if (!guest) fail(`the page's player is not on the leaderboard: ${listed}`);
    if (guest.score !== Math.max(...scores)) fail(`the page's best is ${Math.max(...scores)}, the leaderboard says ${guest.score}`);
    for (const entry of board) {
      const match = await api(base, `/v1/matches/${entry.match}`);
      if (match.status !== 'verified' || match.score !== entry.score) fail(`${entry.match} is ${match.status} ${match.score}`);
    }
    const [practice] = await api(base, '/v1/tournaments');
    if (practice.players !== 3 || practice.matches !== 4) {
      fail(`the tournament counts ${practice.players} players and ${practice.matches} matches, not 3 and 4`);
    }
    console.log(`  leaderboard: ${listed}`);

    // Watch the first line's match: the page plays its replay, fetched from the service.
    await test.tap(Online.firstWatch);
    for (const until = Date.now() + 20000; !page.url().includes('watch='); await page.waitForTimeout(100)) {
      if (Date.now() > until) fail('Watch did not open the replay');
    }
    await test.waitForScreen('replay', 60000, Screens);
    if (!page.url().endsWith(`watch=${board[0].match}`)) fail(`Watch opened ${page.url()}, not ${board[0].match}`);
    console.log(`  watched ${board[0].match} in the page`);
    watch.assertClean('online');
    await context.close();
  } finally {
    await browser.close();
  }
}

async function run() {
  await prepare(options);
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'tessaro-online-'));
  const { service, base } = await startService(folder);
  try {
    await playOnline(base, folder);
    console.log(`screenshots in ${shown(options.shots)}`);
  } finally {
    service.kill('SIGTERM');
    await fs.rm(folder, { recursive: true, force: true });
  }
}

try {
  await run();
  console.log('online test: passed');
} catch (error) {
  console.error(`online test: FAILED: ${error instanceof TestFailure ? error.message : error.stack}`);
  process.exitCode = 1;
}
