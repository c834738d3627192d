// What the browser tests share: the game's places and screens, the page's
// console watched, taps and screenshots in the game's reference space, and
// the page's load.
import fs from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Colour, GameScreen, Reference } from './game_screen.mjs';

export const Repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// Where the game puts what the test taps, in its reference space.
export const Place = {
  homePlay: { x: 540, y: 1290 },
  // The first card ("Practice") of the lobby: its Play pill.
  firstCardPlay: { x: 824, y: 582 },
  tutorialNext: { x: 540, y: 1575 },
  // The results panel's Play again.
  playAgain: { x: 540, y: 1360 },
  pauseContinue: { x: 540, y: 920 },
  // Below the target, above the knife: no widget there.
  throwAt: { x: 540, y: 1120 },
};

// Home's BEST number.
export const BestNumber = { x: 340, y: 1730, w: 400, h: 100 };

// Each screen the test stops at, and what must show on it.
export const Screens = {
  home: {
    what: 'Home with its orange Play button and the BEST score',
    checks: (s) => [
      ['the orange Play button', s.share({ x: 330, y: 1250, w: 420, h: 80 }, Colour.orange) > 0.5],
      ['the gold BEST number', s.share(BestNumber, Colour.gold) > 0.01],
      // A sign beyond Latin: gone if the packed font lost it.
      ["the rate button's star", s.share({ x: 918, y: 125, w: 30, h: 30 }, Colour.bright) > 0.3],
    ],
  },
  lobby: {
    what: "the lobby's tournament cards",
    checks: (s) => [
      ['the gold title', s.share({ x: 90, y: 100, w: 900, h: 100 }, Colour.gold) > 0.05],
      ["the first card's orange Play", s.share({ x: 710, y: 560, w: 230, h: 40 }, Colour.orange) > 0.5],
      ["no Home's Play button", s.share({ x: 330, y: 1250, w: 420, h: 80 }, Colour.orange) < 0.1],
    ],
  },
  tutorial: {
    what: "the tutorial's panel with its Next button",
    checks: (s) => [
      ['the orange Next button', s.share({ x: 330, y: 1540, w: 420, h: 70 }, Colour.orange) > 0.5],
      ['the gold heading', s.share({ x: 220, y: 250, w: 640, h: 110 }, Colour.gold) > 0.03],
    ],
  },
  match: {
    what: 'the match: a dark sky, the target and the knife',
    checks: (s) => [
      ['a dark sky beside the target', s.share({ x: 20, y: 560, w: 260, h: 320 }, Colour.dark) > 0.8 &&
        s.share({ x: 800, y: 560, w: 260, h: 320 }, Colour.dark) > 0.8],
      // Its face's features and the stuck knives' handles are dark; the rest is lit.
      ['the target, not sky', s.share({ x: 440, y: 620, w: 200, h: 200 }, Colour.bright) > 0.5],
      ['the waiting knife, not sky', s.spread({ x: 510, y: 1520, w: 60, h: 220 }) > 25],
      ['no orange button', s.share({ x: 330, y: 1250, w: 420, h: 80 }, Colour.orange) < 0.1 &&
        s.share({ x: 330, y: 1540, w: 420, h: 70 }, Colour.orange) < 0.1],
    ],
  },
  pause: {
    what: 'the pause panel with Continue and End game',
    checks: (s) => [
      ['the orange Continue', s.share({ x: 330, y: 890, w: 420, h: 60 }, Colour.orange) > 0.5],
      ['the blue End game', s.share({ x: 330, y: 1100, w: 420, h: 60 }, Colour.blue) > 0.5],
    ],
  },
  results: {
    what: "the platform's results panel with Play again and Exit",
    checks: (s) => [
      ['the gold tournament name', s.share({ x: 150, y: 290, w: 780, h: 100 }, Colour.gold) > 0.03],
      ['the orange Play again', s.share({ x: 330, y: 1330, w: 420, h: 60 }, Colour.orange) > 0.5],
      ['the blue Exit', s.share({ x: 330, y: 1495, w: 420, h: 60 }, Colour.blue) > 0.5],
    ],
  },
};

export class TestFailure extends Error {}

export function statistics(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const mean = sorted.reduce((sum, v) => sum + v, 0) / Math.max(1, sorted.length);
  return { count: sorted.length, mean, median: at(0.5), p95: at(0.95), max: at(1) };
}

export function describe({ count, mean, median, p95, max }) {
  return `mean ${mean.toFixed(1)} ms, median ${median.toFixed(1)} ms, 95% ${p95.toFixed(1)} ms, ` +
    `max ${max.toFixed(1)} ms over ${count} frames`;
}

export function describeLoad({ loaded, ready, firstDraw }) {
  return `page loaded at ${seconds(loaded)}, data and program ready at ${seconds(ready ?? NaN)}, ` +
    `first frame drawn at ${seconds(firstDraw)}`;
}

export function fail(message) {
  throw new TestFailure(message);
}

// A path as short as it reads well: inside the repository, from its top.
export function shown(file) {
  const relative = path.relative(Repository, file);
  return relative && !relative.startsWith('..') ? relative : file;
}

export function seconds(ms) {
  return `${(ms / 1000).toFixed(2)} s`;
}

// Everything the page says, kept for the checks.
export class PageWatch {
  constructor() {
    this.events = [];  // the match log's lines, parsed
    this.errors = [];  // what must not happen
    this.warnings = [];
  }

  attach(page) {
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{')) {
        try {
          const line = JSON.parse(text);
          if (typeof line.event === 'string') {
            this.events.push({ ...line, arrived: Date.now() });
            return;
          }
        } catch {
          // Not a log line: judged below like any other message.
        }
      }
      const where = message.location()?.url ?? '';
      if (message.type() === 'error') {
        this.errors.push(`console error: ${text}${where ? ` (${where})` : ''}`);
      } else if (message.type() === 'warning' && /^(\[Error\] |tessaro: )/.test(text)) {
        // The game's standard error (its error log, the program's complaints),
        // which the page prints as warnings.
        this.errors.push(`the game said: ${text}`);
      } else if (message.type() === 'warning') {
        this.warnings.push(text);
      }
    });
    page.on('pageerror', (error) => this.errors.push(`uncaught: ${error.message}`));
    page.on('crash', () => this.errors.push('the page crashed'));
  }

  count(event) {
    return this.events.filter((line) => line.event === event).length;
  }

  has(event) {
    return this.events.some((line) => line.event === event);
  }

  assertClean(when) {
    if (this.errors.length) fail(`${when}:\n  ${this.errors.join('\n  ')}`);
  }
}

export class BrowserTest {
  // Screens are saved in `shots`, numbered in the order they were taken.
  constructor(page, watch, shots) {
    this.page = page;
    this.watch = watch;
    this.shots = shots;
    this.shotNumber = 0;
    this.seen = [];  // { name, screen } of every screen waited for
  }

  async audioState() {
    return this.page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? 'none');
  }

  // What a browser does when its tab goes to the background and comes back.
  async setTabHidden(hidden) {
    await this.page.evaluate((hide) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  async canvasBox() {
    const box = await this.page.locator('#canvas').boundingBox();
    if (!box || box.width < 10 || box.height < 10) fail('the canvas is not on the page');
    return box;
  }

  async screen() {
    const box = await this.canvasBox();
    return new GameScreen(await this.page.screenshot({ clip: box, animations: 'allow' }));
  }

  // Taps a point of the game's reference space.
  async tap(place) {
    const box = await this.canvasBox();
    const scale = Math.min(box.width / Reference.width, box.height / Reference.height);
    const x = box.x + (box.width - Reference.width * scale) / 2 + place.x * scale;
    const y = box.y + (box.height - Reference.height * scale) / 2 + place.y * scale;
    await this.page.touchscreen.tap(x, y);
  }

  // Saves a screen already taken, or the screen as it is now.
  async save(name, screen = undefined) {
    const file = path.join(this.shots, `${String(++this.shotNumber).padStart(2, '0')}-${name}.png`);
    await fs.writeFile(file, (screen ?? await this.screen()).png);
    return file;
  }

  static failedChecks(name, screen, screens = Screens) {
    return screens[name].checks(screen).filter(([, ok]) => !ok).map(([what]) => what);
  }

  // Waits for a screen to show, saves it and returns what it measured.
  // `screens`: a table of screens of the test's own, in the form of Screens.
  async waitForScreen(name, timeoutMs, screens = Screens) {
    const started = Date.now();
    let missing = [];
    for (;;) {
      this.watch.assertClean(`while waiting for ${screens[name].what}`);
      const screen = await this.screen();
      missing = BrowserTest.failedChecks(name, screen, screens);
      if (!missing.length) {
        const file = await this.save(name, screen);
        if (screens === Screens) this.seen.push({ name, screen });
        console.log(`  ${name}: shown after ${seconds(Date.now() - started)} (${shown(file)})`);
        return screen;
      }
      if (Date.now() - started > timeoutMs) {
        const file = await this.save(`${name}-not-shown`, screen);
        fail(`${screens[name].what} did not show within ${seconds(timeoutMs)}; missing: ${missing.join(', ')} ` +
          `(the screen is in ${file})`);
      }
      await this.page.waitForTimeout(250);
    }
  }

  // Each screen's checks hold on no other screen the test saw, or they could
  // not tell a wrong screen from the right one.
  assertChecksDiscriminate() {
    for (const { name, screen } of this.seen) {
      for (const other of Object.keys(Screens)) {
        if (other !== name && !BrowserTest.failedChecks(other, screen).length) {
          fail(`the checks for ${Screens[other].what} also pass on ${Screens[name].what}`);
        }
      }
    }
  }

  async waitForEvent(event, timeoutMs) {
    const started = Date.now();
    while (!this.watch.has(event)) {
      this.watch.assertClean(`while waiting for the log's "${event}"`);
      if (Date.now() - started > timeoutMs) {
        const file = await this.save(`no-${event}`);
        fail(`the match log has no "${event}" after ${seconds(timeoutMs)} (the screen is in ${file})`);
      }
      await this.page.waitForTimeout(100);
    }
    return Date.now() - started;
  }

  // What the game stored in the browser: its settings file in IDBFS's
  // database, named after the mount point.
  // Every file kept in the browser's storage, by path: its size and its
  // bytes as text. A problem, if the storage itself cannot be read.
  async storedFiles() {
    return this.page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/data');
      request.onerror = () => resolve({ files: {}, problem: `cannot open the database: ${request.error}` });
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          resolve({ files: {}, problem: 'the database has no FILE_DATA store' });
          return;
        }
        const files = {};
        const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
        cursor.onerror = () => resolve({ files, problem: `cannot read the files: ${cursor.error}` });
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            db.close();
            resolve({ files });
            return;
          }
          const contents = at.value?.contents;
          if (contents) {
            const file = { size: contents.length, text: new TextDecoder().decode(contents) };
            // Replays are bytes, not text (IDBFS keeps some files as Int8Array).
            if (at.key.endsWith('.tsr')) {
              const bytes = new Uint8Array(contents.buffer, contents.byteOffset, contents.length);
              let binary = '';
              for (let i = 0; i < bytes.length; i += 8192) {
                binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
              }
              file.base64 = btoa(binary);
            }
            files[at.key] = file;
          }
          at.continue();
        };
      };
    }));
  }

  async storedSettings() {
    const { files, problem } = await this.storedFiles();
    if (problem) return { problem };
    const settings = files['/data/settings.jsonl'];
    return settings ? { text: settings.text } : { problem: 'no /data/settings.jsonl stored' };
  }

  // The match history (SQLite) and the event files are kept as well.
  async assertHistoryStored(when, before = undefined) {
    const { files } = await this.storedFiles();
    const history = files['/data/history.sqlite3'];
    if (!history || !history.text.startsWith('SQLite format 3')) {
      fail(`${when}: the browser's storage has no match history (it holds ${Object.keys(files).join(', ') || 'nothing'})`);
    }
    const events = Object.keys(files).filter((name) => name.endsWith('_events.jsonl') && files[name].size > 0);
    if (!events.length) fail(`${when}: the browser's storage has no event files`);
    for (const [name, { size }] of Object.entries(before ?? {})) {
      if (!files[name] || files[name].size < size) fail(`${when}: ${name} was lost or cut short`);
    }
    return files;
  }

  async storedHighScore() {
    const stored = await this.storedSettings();
    if (stored.problem) return { problem: stored.problem };
    for (const line of stored.text.split('\n')) {
      try {
        const entry = JSON.parse(line);
        if (entry.key === 'HighScore') return { value: entry.int };
      } catch {
        // A line cut short by a write in progress: the next read has it whole.
      }
    }
    return { problem: 'the stored settings have no HighScore' };
  }

  // requestAnimationFrame's intervals over a while, in milliseconds.
  async frameTimes(durationMs) {
    const { deltas, work } = await this.page.evaluate((ms) => new Promise((resolve) => {
      window.tessaroFrameWork.length = 0;
      const found = [];
      let last;
      let start;
      const step = (now) => {
        if (last !== undefined) found.push(now - last);
        last = now;
        start ??= now;
        if (now - start < ms) window.tessaroUntimedFrame(step);
        else resolve({ deltas: found, work: [...window.tessaroFrameWork] });
      };
      window.tessaroUntimedFrame(step);
    }), durationMs);
    return { interval: statistics(deltas), work: statistics(work) };
  }
}

// Notes, on the page's own clock, when the game first draws and how long
// each animation frame's work takes (the game steps in one).
// Listens to what the page plays: whatever feeds the speakers also feeds an
// analyser, whose loudest sample since the page opened is kept (the test
// runs Chromium muted, and an analyser hears before the mute).
export function listenToSound() {
  window.tessaroLoudest = 0;
  const original = AudioNode.prototype.connect;
  const analysers = new Map();
  AudioNode.prototype.connect = function listened(target, ...rest) {
    const result = original.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      let analyser = analysers.get(this.context);
      if (!analyser) {
        analyser = this.context.createAnalyser();
        analyser.fftSize = 2048;
        analysers.set(this.context, analyser);
        const samples = new Float32Array(analyser.fftSize);
        setInterval(() => {
          // Held back, the analyser repeats what it last heard.
          if (analyser.context.state !== 'running') return;
          analyser.getFloatTimeDomainData(samples);
          for (const sample of samples) window.tessaroLoudest = Math.max(window.tessaroLoudest, Math.abs(sample));
        }, 20);
      }
      original.call(this, analyser);
    }
    return result;
  };
}

export function watchFrames() {
  // The page hides its loading screen once the data is in and the program runs.
  document.addEventListener('DOMContentLoaded', () => {
    const loading = document.getElementById('loading');
    if (!loading) return;
    new MutationObserver((changes, observer) => {
      if (loading.style.display !== 'none') return;
      window.tessaroReady = performance.now();
      observer.disconnect();
    }).observe(loading, { attributes: true });
  });
  window.tessaroFrameWork = [];
  const request = window.requestAnimationFrame.bind(window);
  // The test's own frame counting, untimed.
  window.tessaroUntimedFrame = request;
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    try {
      callback(now);
    } finally {
      const work = window.tessaroFrameWork;
      work.push(performance.now() - start);
      if (work.length > 2000) work.splice(0, 1000);
    }
  });
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['drawArrays', 'drawElements']) {
      const original = proto[name];
      proto[name] = function firstDraw(...args) {
        window.tessaroFirstDraw ??= performance.now();
        proto[name] = original;
        return original.apply(this, args);
      };
    }
  }
}

export async function loadPage(test, navigate) {
  const { page, watch } = test;
  await navigate();
  for (const waitUntil = Date.now() + 60000; ;) {
    watch.assertClean('while the page loads');
    const state = await page.evaluate(() => ({
      ready: document.getElementById('loading')?.style.display === 'none',
      drawn: window.tessaroFirstDraw !== undefined,
    }));
    if (state.ready && state.drawn) break;
    if (Date.now() > waitUntil) {
      const file = await test.save('not-started');
      fail(`${state.ready ? 'the game never drew into the canvas' : 'the loading screen never went away'} ` +
        `(the page is in ${file})`);
    }
    await page.waitForTimeout(50);
  }
  return page.evaluate(() => {
    const navigation = performance.getEntriesByType('navigation')[0];
    return { loaded: navigation.loadEventEnd, ready: window.tessaroReady, firstDraw: window.tessaroFirstDraw };
  });
}

// Full screen in portrait: the canvas 9:16, as large as fits and centred;
// nothing to scroll, zoom or select.
export function checkPageLayout(page) {
  const problems = [];
  if (Math.abs(page.w * 16 - page.h * 9) > 16) problems.push(`the canvas is ${page.w} × ${page.h}, not 9:16`);
  if (page.w > page.vw + 0.5 || page.h > page.vh + 0.5) problems.push('the canvas is larger than the screen');
  if (Math.abs(page.w - page.vw) > 1 && Math.abs(page.h - page.vh) > 1) problems.push('the canvas does not fill the screen');
  if (Math.abs(page.x - (page.vw - page.w) / 2) > 1 || Math.abs(page.y - (page.vh - page.h) / 2) > 1) {
    problems.push(`the canvas is not centred (at ${page.x}, ${page.y})`);
  }
  if (page.scrollW > page.vw || page.scrollH > page.vh) problems.push(`the page scrolls (${page.scrollW} × ${page.scrollH})`);
  if (!/user-scalable=no/.test(page.viewport)) problems.push(`the page can be zoomed ("${page.viewport}")`);
  if (page.select !== 'none') problems.push(`text can be selected (user-select: ${page.select})`);
  if (problems.length) fail(`the page's layout: ${problems.join('; ')}`);
  console.log(`  layout: the canvas ${page.w.toFixed(0)} × ${page.h.toFixed(0)} at 9:16, centred on a ` +
    `${page.vw} × ${page.vh} screen; no scrolling, zoom or selection`);
}

// Next, Next, Close; a tap during the slides' fade may be lost, so tap
// while the panel shows, until it has stayed away for two looks. Returns
// the taps it took (none when the tutorial is not up).
export async function closeTutorial(test) {
  let nextTaps = 0;
  for (let goneFor = 0; goneFor < 2; await test.page.waitForTimeout(800)) {
    if (BrowserTest.failedChecks('tutorial', await test.screen()).length) {
      ++goneFor;
      continue;
    }
    goneFor = 0;
    if (nextTaps >= 6) fail(`the tutorial is still up after ${nextTaps} taps on Next`);
    await test.tap(Place.tutorialNext);
    ++nextTaps;
  }
  return nextTaps;
}

// Taps until the log shows one more throw.
export async function throwOne(test, watch, who) {
  const before = watch.count('throw');
  for (let taps = 0; watch.count('throw') === before; ++taps) {
    if (taps >= 10) {
      const file = await test.save('no-throw');
      fail(`${who} took no throw from ${taps} taps (the screen is in ${file})`);
    }
    await test.tap(Place.throwAt);
    await test.page.waitForTimeout(400);
  }
}

// Before a test: an empty folder for its screens, the built site, and the browser.
export async function prepare({ shots, site, chromium }) {
  await fs.mkdir(shots, { recursive: true });
  for (const file of await fs.readdir(shots)) {
    if (file.endsWith('.png')) await fs.rm(path.join(shots, file));
  }
  for (const file of ['index.html', 'tessaro.js', 'tessaro.wasm', 'tessaro.data']) {
    await fs.access(path.join(site, file))
      .catch(() => fail(`${site} has no ${file}: build the web site first (tools/web/build)`));
  }
  await fs.access(chromium).catch(() => fail(`no Chromium at ${chromium} (apt-get install chromium)`));
}
