#!/usr/bin/env node
// Plays the web build in headless Chromium on an emulated phone, by taps, as
// a person would: Home, the lobby, the first match, its results and the
// next match; then loads the page again and checks that the high score was
// kept.
//
//   node tests/web/browser_test.mjs [--site DIR] [--shots DIR] [--chromium FILE] [--play-seconds N]
//     [--readme DIR] [--native FILE] [--bulk N]
//
// The replays the page records are checked by the desktop build (--native):
// the match played by taps, and --bulk matches of the random player that the
// page plays headless, as fast as it can.
//
// Exits non-zero, saying why, at the first thing that goes wrong.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { chromium } from 'playwright-core';

import {
  BestNumber, BrowserTest, PageWatch, Place, Repository, Screens, TestFailure, checkPageLayout, closeTutorial,
  describe, describeLoad, fail, listenToSound, loadPage, prepare, seconds, shown, throwOne, watchFrames,
} from './browser_page.mjs';
import { Colour } from './game_screen.mjs';
import { StaticSiteServer } from './static_site_server.mjs';


const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: path.join(Repository, 'build/web/site') },
    shots: { type: 'string', default: path.join(Repository, 'build/web/browser-shots') },
    chromium: { type: 'string', default: process.env.CHROMIUM ?? '/usr/bin/chromium' },
    'play-seconds': { type: 'string', default: '40' },
    // Where to put the README's picture of the page during a match.
    readme: { type: 'string' },
    // The desktop build that checks the browser's replays.
    native: { type: 'string', default: path.join(Repository, 'build/release/bin/tessaro') },
    bulk: { type: 'string', default: '20' },
    replays: { type: 'string', default: path.join(Repository, 'build/web/browser-replays') },
  },
});
const PlaySeconds = Number(options['play-seconds']);
// Whatever hangs, the test ends, and says so.
const Deadline = setTimeout(() => {
  console.error("browser test: FAILED: still running after 10 minutes");
  process.exit(1);
}, 10 * 60 * 1000);
Deadline.unref();


async function playMatch(test, watch) {
  const started = Date.now();
  let taps = 0;
  let measuring = null;
  let matchShot = null;
  while (!watch.has('match_end') && Date.now() - started < PlaySeconds * 1000) {
    watch.assertClean('during the match');
    // A person's taps wander a little.
    await test.tap({ x: Place.throwAt.x + ((taps * 37) % 160) - 80, y: Place.throwAt.y });
    ++taps;
    const elapsed = Date.now() - started;
    // Measured while only taps go on: a screenshot stalls the page's frames.
    if (matchShot && !measuring) measuring = test.frameTimes(4000);
    if (!matchShot && elapsed > 2500) {
      // Caught between knives the screen may be mid-explosion: a few tries.
      for (let attempt = 0; attempt < 6 && !matchShot; ++attempt) {
        const screen = await test.screen();
        const missing = BrowserTest.failedChecks('match', screen);
        if (!missing.length) {
          matchShot = await test.save('match', screen);
          test.seen.push({ name: 'match', screen });
          if (options.readme) {
            // The whole page as the phone shows it, at its own size.
            await test.page.screenshot({ path: path.join(options.readme, 'web-match.png'), scale: 'css' });
          }
        } else if (attempt === 5) {
          const file = await test.save('match-wrong', screen);
          fail(`${Screens.match.what} did not show; missing: ${missing.join(', ')} (the screen is in ${file})`);
        } else {
          await test.page.waitForTimeout(300);
        }
      }
      console.log(`  match: shown (${shown(matchShot)})`);
    }
    await test.page.waitForTimeout(300);
  }
  const tapping = Date.now() - started;
  const firstThrow = watch.events.find((line) => line.event === 'throw');
  if (!watch.has('match_end')) {
    console.log(`  the match goes on after ${seconds(tapping)} of taps; waiting for its clock`);
    await test.waitForEvent('match_end', 150000);
  }
  if (!matchShot) fail('the match ended before it could be seen');
  if (!measuring) fail('the match ended before its frames could be measured');
  return {
    taps,
    tapping,
    firstThrow: firstThrow ? firstThrow.arrived - started : undefined,
    length: Date.now() - started,
    frames: await measuring,
  };
}

// The browser's finished replays, written out and checked by the desktop
// build: its verdicts, one a file.
async function verifyNatively(files, folder) {
  await fs.rm(folder, { recursive: true, force: true });
  await fs.mkdir(folder, { recursive: true });
  const written = [];
  for (const [name, file] of Object.entries(files)) {
    if (!name.startsWith('/data/replays/') || !file.base64) continue;
    const bytes = Buffer.from(file.base64, 'base64');
    // A journal (a match not over) has no claim yet.
    if (!bytes.subarray(0, 4096).toString('latin1').includes('"claim"')) continue;
    const target = path.join(folder, path.basename(name));
    await fs.writeFile(target, bytes);
    written.push(target);
  }
  if (!written.length) return { written, lines: [] };
  const lines = await new Promise((resolve) => {
    execFile(options.native, ['verify', ...written], { maxBuffer: 1 << 24 }, (error, stdout, stderr) => {
      resolve(`${stdout}${stderr}`.split('\n').filter(Boolean));
    });
  });
  return { written, lines };
}

async function run() {
  if (!(PlaySeconds > 0)) fail(`--play-seconds wants a number of seconds, not "${options['play-seconds']}"`);
  await prepare(options);

  const server = new StaticSiteServer(options.site);
  const base = await server.start();
  try {
    console.log(`serving ${shown(options.site)} at ${base}`);
    await playInBrowser(server, base);
  } finally {
    await server.stop();
  }
}

async function playInBrowser(server, base) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  // Chromium's sandbox needs user namespaces, which a container run as root lacks.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: options.chromium, args });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    await context.addInitScript(watchFrames);
    await context.addInitScript(listenToSound);
    const page = await context.newPage();
    const watch = new PageWatch();
    watch.attach(page);
    const test = new BrowserTest(page, watch, options.shots);
    console.log(`${browser.version()} headless, a 390 × 844 phone at 3×`);

    // "?log": the game prints its match log to the console.
    const first = await firstVisit(test, `${base}index.html?log`);
    const second = await secondVisit(test, first);
    await backKeys(test);
    await replaysVerify(test, first.files);
    const bulk = await bulkReplays(context, base);

    test.assertChecksDiscriminate();
    if (server.failures().length) {
      fail(`the site did not serve: ${server.failures().map((entry) => `${entry.path} ${entry.status}`).join(', ')}`);
    }
    await offlineVisit(test, server);
    if (watch.warnings.length) {
      console.log(`console warnings (not failures):\n  ${[...new Set(watch.warnings)].join('\n  ')}`);
    }
    const { interval, work } = first.match.frames;
    console.log('figures');
    console.log(`  page load to first drawn frame: ${seconds(first.load.firstDraw)} (after the reload: ` +
      `${seconds(second.load.firstDraw)})`);
    console.log(`  frame interval during the match: ${describe(interval)} (${(1000 / interval.mean).toFixed(0)} fps)`);
    console.log(`  the game's work in a frame: ${describe(work)}`);
    console.log(`  match length: ${seconds(first.match.length)}`);
    console.log(`  ${bulk.count} matches of the random player headless in the page: ${seconds(bulk.ms)}, ` +
      `${(bulk.gameSeconds / (bulk.ms / 1000)).toFixed(0)}× real time`);
    console.log(`screenshots in ${shown(options.shots)}`);
    await context.close();
  } finally {
    await browser.close();
  }
}

// The match played by taps left its replay in the browser's storage, and the
// desktop build verifies it to the score the page showed.
async function replaysVerify(test, files) {
  console.log('replays');
  const { written, lines } = await verifyNatively(files, path.join(options.replays, 'played'));
  if (!written.length) fail(`the browser's storage holds no finished replay (it holds ${Object.keys(files).join(', ')})`);
  const bad = lines.filter((line) => !line.startsWith('ok '));
  if (bad.length || lines.length !== written.length) fail(`the desktop build refused a browser replay:\n  ${lines.join('\n  ')}`);
  for (const line of lines) console.log(`  the desktop build: ${line.replace(Repository + '/', '')}`);
}

// The page plays the random player's matches headless, as fast as it can;
// every replay they leave must verify on the desktop, bit for bit.
async function bulkReplays(context, base) {
  const count = Number(options.bulk);
  if (!(count > 0)) return { count: 0, ms: 0, gameSeconds: 0 };
  const page = await context.newPage();
  const ended = new Promise((resolve) => {
    page.on('console', (message) => {
      if (message.text().includes('ended after')) resolve(message.text());
    });
  });
  // A storage of its own: the played match's stays as it was.
  await page.goto(`${base}index.html?headless&bot=random&bot-seed=7&matches=${count}`, { waitUntil: 'load' });
  const started = Date.now();
  const summary = await Promise.race([ended, page.waitForTimeout(4 * 60 * 1000).then(() => null)]);
  if (!summary) fail(`the page's ${count} headless matches did not end in 4 minutes`);
  const ms = Date.now() - started;
  const gameSeconds = Number(/ended after ([0-9.]+) s/.exec(summary)?.[1] ?? 0);
  const test = new BrowserTest(page, new PageWatch(), options.shots);
  // The page writes its storage back a moment after the last match: read
  // until every match's replay is there, finished, or half a minute passed.
  const finished = (all) => Object.entries(all).filter(([name, file]) =>
    name.startsWith('/data/replays/') && file.base64 &&
    Buffer.from(file.base64.slice(0, 8192), 'base64').toString('latin1').includes('"claim"')).length;
  let files = {};
  for (const until = Date.now() + 30000; ;) {
    ({ files } = await test.storedFiles());
    if (finished(files) >= count || Date.now() > until) break;
    await page.waitForTimeout(250);
  }
  const { written, lines } = await verifyNatively(files, path.join(options.replays, 'bulk'));
  const ok = lines.filter((line) => line.startsWith('ok ')).length;
  console.log(`  ${count} matches of the random player in the page: ${written.length} finished replays, ` +
    `${ok} verify on the desktop bit for bit`);
  if (ok !== written.length || written.length < count) {
    fail(`browser replays the desktop build refused:\n  ${lines.filter((line) => !line.startsWith('ok ')).join('\n  ')}`);
  }
  await page.close();
  return { count, ms, gameSeconds };
}


// From the results, Play again: a second match must begin and take throws.
async function nextMatch(test, watch) {
  await test.tap(Place.playAgain);
  for (const waitUntil = Date.now() + 20000; watch.count('match_begin') < 2;) {
    watch.assertClean('while the next match begins');
    if (Date.now() > waitUntil) {
      const file = await test.save('no-next-match');
      fail(`Play again began no second match (the screen is in ${file})`);
    }
    await test.page.waitForTimeout(100);
  }
  const begin = watch.events.filter((line) => line.event === 'match_begin')[1];
  const nextTaps = await closeTutorial(test);
  await throwOne(test, watch, 'the next match');
  console.log(`  next match: "${begin.match}" began after Play again` +
    `${nextTaps ? ` (the tutorial again, ${nextTaps} taps)` : ''} and took a throw`);

  // The tab hidden is the system pause; it stays paused when shown again.
  await test.setTabHidden(true);
  await test.page.waitForTimeout(300);
  await test.setTabHidden(false);
  await test.waitForScreen('pause', 10000);
  await test.page.waitForTimeout(1000);
  if (BrowserTest.failedChecks('pause', await test.screen()).length) {
    fail('the pause panel went away by itself when the tab showed again');
  }
  await test.tap(Place.pauseContinue);
  // The panel fades for 0.3 s, and answers taps (End game lies under the
  // knife's path) until it has gone.
  await test.page.waitForTimeout(1000);
  await throwOne(test, watch, 'after Continue the match');
  console.log('  hidden tab: the match paused, and played on after Continue');
}

// The back key closes the game, as on a phone: Escape, and the back gesture.
// The page then offers to start it again.
// Installable, and kept for play without a network: the page names a
// manifest a phone's home screen takes, and with the site gone (its server
// stopped) it loads again from what its service worker kept, and plays.
async function offlineVisit(test, server) {
  const { page, watch } = test;
  console.log('offline (the site no longer served)');
  const app = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    if (!link) return { problem: 'the page names no manifest' };
    const answer = await fetch(link.href);
    if (!answer.ok) return { problem: `the manifest is served as ${answer.status}` };
    const manifest = await answer.json();
    const registration = await Promise.race([
      navigator.serviceWorker?.ready, new Promise((resolve) => setTimeout(resolve, 10000))]);
    return { manifest, worker: registration?.active?.state ?? 'none' };
  });
  if (app.problem) fail(app.problem);
  const { manifest, worker } = app;
  const sizes = (manifest.icons ?? []).map((icon) => icon.sizes);
  if (manifest.display !== 'fullscreen' || manifest.orientation !== 'portrait' ||
      !sizes.includes('192x192') || !sizes.includes('512x512') || !manifest.start_url) {
    fail(`the manifest does not make an installable portrait full-screen app: ${JSON.stringify(manifest)}`);
  }
  if (worker !== 'activated') fail(`the page's service worker is ${worker}, not activated`);
  console.log(`  manifest: "${manifest.name}", ${manifest.display}, ${manifest.orientation}, icons ${sizes.join(' ')}; ` +
    `service worker ${worker}`);
  await server.stop();
  const load = await loadPage(test, () => page.reload({ waitUntil: 'load' }));
  console.log(`  ${describeLoad(load)}`);
  await test.waitForScreen('home', 30000);
  const begun = watch.count('match_begin');
  await test.tap(Place.homePlay);
  await test.waitForScreen('lobby', 15000);
  await test.tap(Place.firstCardPlay);
  for (const waitUntil = Date.now() + 20000; watch.count('match_begin') === begun;) {
    if (Date.now() > waitUntil) fail('offline, the lobby did not begin a match');
    await page.waitForTimeout(100);
  }
  watch.assertClean('offline');
  console.log('  home, the lobby and a new match, with nothing served');
}

async function backKeys(test) {
  const { page } = test;
  const closed = async (how) => {
    for (const waitUntil = Date.now() + 10000; ;) {
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('ended')).display !== 'none');
      if (shown) break;
      if (Date.now() > waitUntil) {
        const file = await test.save(`not-closed-by-${how}`);
        fail(`${how} did not close the game (the screen is in ${file})`);
      }
      await page.waitForTimeout(100);
    }
    const file = path.join(options.shots, `${String(++test.shotNumber).padStart(2, '0')}-closed.png`);
    await page.screenshot({ path: file });
    console.log(`  ${how}: the game closed, and the page offers to play again (${shown(file)})`);
  };
  await page.keyboard.press('Escape');
  await closed('Escape');
  test.watch.assertClean('while the game closed');
  await loadPage(test, () => Promise.all([page.waitForEvent('load'), page.tap('#again')]));
  await test.waitForScreen('home', 30000);
  await page.evaluate(() => history.back());
  await closed('the back gesture');
}

// Home, the lobby, the tutorial, a match, its summary and results; returns
// the figures and what the second visit compares with.
async function firstVisit(test, url) {
  const { page, watch } = test;
  console.log('first visit');
  const load = await loadPage(test, () => page.goto(url, { waitUntil: 'load' }));
  console.log(`  ${describeLoad(load)}`);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl?.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  console.log(`  WebGL: ${renderer}`);
  const home = await test.waitForScreen('home', 30000);
  const zeroWidth = home.span(BestNumber, Colour.gold);
  checkPageLayout(await page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const root = document.documentElement;
    return {
      x: box.x, y: box.y, w: box.width, h: box.height, vw: innerWidth, vh: innerHeight,
      scrollW: root.scrollWidth, scrollH: root.scrollHeight,
      viewport: document.querySelector('meta[name=viewport]')?.content ?? '',
      select: getComputedStyle(document.body).userSelect,
    };
  }));
  // Headless Chromium lets sound start without a gesture, which a phone
  // does not: held back by hand, the first tap must bring it on.
  const soundBefore = await page.evaluate(async () => {
    const context = window.Module?.SDL2?.audioContext;
    if (!context) return 'none';
    await context.suspend();
    window.tessaroLoudest = 0;
    return context.state;
  });
  if (soundBefore !== 'suspended') fail(`the page's sound is ${soundBefore} at Home, not an AudioContext to hold back`);
  // A tab's icon: what the page names is there, and is a picture.
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=icon]');
    if (!link) return { problem: 'the page names no icon' };
    const answer = await fetch(link.href);
    return { href: link.getAttribute('href'), status: answer.status, type: answer.headers.get('content-type'),
             bytes: (await answer.arrayBuffer()).byteLength };
  });
  if (icon.problem) fail(icon.problem);
  if (icon.status !== 200 || icon.type !== 'image/png' || icon.bytes < 100) {
    fail(`the page's icon ${icon.href} is served as ${icon.status} ${icon.type}, ${icon.bytes} bytes`);
  }
  console.log(`  icon: ${icon.href}, ${icon.bytes} bytes of PNG`);

  await test.tap(Place.homePlay);
  await test.waitForScreen('lobby', 15000);
  await test.tap(Place.firstCardPlay);
  await test.waitForScreen('tutorial', 20000);
  const begin = watch.events.find((line) => line.event === 'match_begin');
  if (!begin) fail('the tutorial shows but the log has no "match_begin"');
  if (begin.match !== 'Practice') fail(`the first card started "${begin.match}", not "Practice"`);

  const nextTaps = await closeTutorial(test);
  console.log(`  tutorial: closed after ${nextTaps} taps on Next/Close`);

  const match = await playMatch(test, watch);
  const throws = watch.count('throw');
  const hits = watch.count('hit');
  const ending = watch.events.find((line) => line.event === 'match_end');
  console.log(`  match: ${match.taps} taps in ${seconds(match.tapping)}, ended after ${seconds(match.length)} ` +
    `("${ending.reason}"): ${throws} throws, ${hits} hits, ${watch.count('strike')} strikes, ` +
    `${watch.count('level_destroyed')} targets destroyed`);
  if (throws === 0) fail('the match log shows no throw: the taps did not reach the game');
  console.log(`  the first knife flew ${seconds(match.firstThrow)} after the taps began`);
  if (hits === 0) fail('the match log shows no hit: no knife stuck in the target');
  // A touch must not come back as a mouse click too and throw a second knife.
  if (throws > match.taps) fail(`${throws} throws from ${match.taps} taps: some taps threw twice`);
  if (hits > throws) fail(`${hits} hits from ${throws} throws`);
  const audio = await test.audioState();
  if (audio !== 'running') fail(`the page's sound is ${audio} after the taps, not running`);
  const loudest = await page.evaluate(() => window.tessaroLoudest);
  // Throws, hits and the music: far above the last bit of 16-bit sound.
  if (!(loudest > 0.01)) fail(`the page played nothing audible during the match (loudest sample ${loudest})`);
  console.log(`  sound: the page's AudioContext, held back before the first tap, is ${audio} after the taps; ` +
    `loudest sample ${loudest.toFixed(3)} of 1`);

  await test.waitForEvent('summary', 20000);
  await test.save('summary');
  console.log('  summary: shown');
  const submitted = await test.waitForEvent('final_score', 30000);
  const finalScore = watch.events.find((line) => line.event === 'final_score').score;
  console.log(`  summary submitted by itself after ${seconds(submitted)}, final score ${finalScore}`);
  await test.waitForScreen('results', 15000);

  const best = Math.max(0, ...watch.events.filter((line) => line.event === 'score').map((line) => line.score));
  if (best <= 0) fail('the match scored nothing, so there is no high score to keep');
  for (const waitUntil = Date.now() + 10000; ;) {
    const stored = await test.storedHighScore();
    if (stored.value === best) break;
    if (Date.now() > waitUntil) {
      fail(`the browser's storage holds ${stored.problem ?? `a high score of ${stored.value}`}, ` +
        `not the match's ${best}`);
    }
    await page.waitForTimeout(250);
  }
  const files = await test.assertHistoryStored('after the match');
  console.log(`  stored: HighScore ${best} in IndexedDB "/data", beside ${Object.keys(files).join(', ')}`);
  await nextMatch(test, watch);
  watch.assertClean('during the first visit');
  return { load, match, best, zeroWidth, files };
}

// The page loaded again: Home must show the kept high score.
async function secondVisit(test, { best, zeroWidth, files }) {
  const { page, watch } = test;
  console.log('second visit (the page loaded again)');
  watch.events.length = 0;
  const load = await loadPage(test, () => page.reload({ waitUntil: 'load' }));
  console.log(`  ${describeLoad(load)}`);
  const home = await test.waitForScreen('home', 30000);
  const bestWidth = home.span(BestNumber, Colour.gold);
  // Give the game a moment to have written anything it would.
  await page.waitForTimeout(1500);
  const kept = await test.storedHighScore();
  if (kept.value !== best) {
    fail(`after the reload the browser's storage holds ${kept.problem ?? kept.value}, not ${best}`);
  }
  // The game read it back too: BEST shows more than the single "0" of the first visit.
  if (best >= 10 && !(bestWidth > 1.5 * zeroWidth)) {
    fail(`after the reload BEST looks like the first visit's "0" (${bestWidth.toFixed(0)} wide, ` +
      `"0" was ${zeroWidth.toFixed(0)}), not ${best}`);
  }
  console.log(`  kept: HighScore ${kept.value}; BEST is ${bestWidth.toFixed(0)} units wide ` +
    `(the first visit's "0" was ${zeroWidth.toFixed(0)})`);
  await test.assertHistoryStored('after the reload', files);
  console.log('  kept: the match history and the event files, none shorter');
  watch.assertClean('during the second visit');
  return { load };
}

// The last line in the form test runners' summaries take.
try {
  await run();
  console.log('browser test: passed');
  console.log('browser: 1 passed, 0 failed');
} catch (error) {
  console.error(`browser test: FAILED: ${error instanceof TestFailure ? error.message : error.stack}`);
  console.log('browser: 0 passed, 1 failed');
  process.exitCode = 1;
}
