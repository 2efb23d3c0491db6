// Plays the browser build as a phone would, in Debian's headless Chromium: touches through the
// DevTools protocol on a 390 x 844 screen at pixel ratio 3, then turned to landscape. It walks the
// splash, the title and the nickname, the loading screen and the park with the advisor's first
// steps, a pinch and a drag, a pen bought from the shop and placed, and a turn of the phone and a
// reload that must bring back the same park, cash and quest step. Then the bad cases: a browser that
// keeps no data, and a download that fails once. A screenshot of each step goes to
// BUILD_WEB/test-shots/. Prints the page's weight and the time to the title screen beside their aims.
// Usage: node web_test.mjs BUILD_WEB DESKTOP_GAME   (the desktop game reads the saves back)
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

const [webDir = 'build-web', desktopGame = 'build/menagerie'] = process.argv.slice(2);
const shotDir = path.resolve(webDir, 'test-shots');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'menagerie-web-'));
fs.rmSync(shotDir, { recursive: true, force: true });
fs.mkdirSync(shotDir, { recursive: true });

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390 };
const WEIGHT_AIM_MIB = 25;
const TITLE_AIM_MS = 3000;

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); } else { failed++; console.log(`FAIL: ${what}`); }
  return ok;
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (run: bash scripts/install-deps.sh web)');
}

// The page's own server, on a free loopback port.
async function startServer() {
  const server = spawn('python3', [path.join(repo, 'scripts/web-serve.py'), webDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(line));
      match ? resolve(match[0]) : reject(new Error(`server said: ${line}`));
    });
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
  return { server, address };
}

async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')) });
}

// One phone: a page with its console kept, touches, waits on the game's frames and screenshots.
class Phone {
  constructor(page, cdp) {
    this.page = page; this.cdp = cdp; this.log = []; this.bytes = 0;
    page.on('console', (m) => { this.log.push(m.text()); if (process.env.WEB_TEST_VERBOSE) console.log(`  page: ${m.text()}`); });
    page.on('pageerror', (e) => this.log.push(`page error: ${e.message}`));
  }

  static async open(browser, viewport) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    const phone = new Phone(page, cdp);
    await cdp.send('Network.enable');
    cdp.on('Network.loadingFinished', (e) => { phone.bytes += e.encodedDataLength; });
    await page.setViewport(viewport);
    return phone;
  }

  viewport() { return this.page.viewport(); }
  // A point of the game's 800 x 480 reference screen, in the page's CSS pixels.
  at(x, y) { const v = this.viewport(); return { x: (x * v.width) / 800, y: (y * v.height) / 480 }; }
  logged(text) { return this.log.some((line) => line.includes(text)); }
  count(text) { return this.log.filter((line) => line.includes(text)).length; }
  // Waits for a line holding the text, or for one more than `seen` of them.
  waitLog(text, timeout = 30000, seen = 0) {
    if (this.count(text) > seen) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { this.page.off('console', seen); reject(new Error(`no "${text}" in the page's log`)); }, timeout);
      const seen = (m) => {
        if (!m.text().includes(text)) return;
        clearTimeout(timer); this.page.off('console', seen); resolve();
      };
      this.page.on('console', seen);
    });
  }
  frames() { return this.page.evaluate(() => (window.Module && Module.menagerieFrames) || 0); }
  // Waits until the game has drawn n more frames.
  async waitFrames(n, timeout = 60000) {
    const target = (await this.frames()) + n;
    await this.page.waitForFunction((t) => (window.Module && Module.menagerieFrames || 0) >= t,
      { timeout, polling: 'raf' }, target);
  }
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
  }
  async tap(p, frames = 20) {
    await this.touch('touchStart', [p]);
    await this.waitFrames(2);
    await this.touch('touchEnd', []);
    await this.waitFrames(frames);
  }
  async drag(from, to, steps = 8) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; i++) {
      await this.waitFrames(1);
      await this.touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }]);
    }
    await this.waitFrames(2);
    await this.touch('touchEnd', []);
    await this.waitFrames(20);
  }
  // A finger held still for `ms` milliseconds of the page's clock, while the game draws.
  // Answers the screenshot taken while the finger is still down.
  async longTouch(p, ms, name) {
    await this.touch('touchStart', [p]);
    const start = Date.now();
    while (Date.now() - start < ms) await this.waitFrames(5);
    const held = await this.shot(name);
    await this.touch('touchEnd', []);
    await this.waitFrames(10);
    return held;
  }
  // Two fingers apart from `gap0` to `gap1` CSS pixels around the centre: apart zooms in.
  async pinch(centre, gap0, gap1, steps = 8) {
    const fingers = (g) => [{ x: centre.x - g / 2, y: centre.y, id: 1 }, { x: centre.x + g / 2, y: centre.y, id: 2 }];
    await this.touch('touchStart', fingers(gap0));
    for (let i = 1; i <= steps; i++) {
      await this.waitFrames(1);
      await this.touch('touchMove', fingers(gap0 + ((gap1 - gap0) * i) / steps));
    }
    await this.waitFrames(2);
    await this.touch('touchEnd', []);
    await this.waitFrames(20);
  }
  // A screenshot at half the device's pixels (enough to look at), or at all of them.
  async shot(name, full = false) {
    const file = path.join(shotDir, `${name}.png`);
    const v = this.viewport();
    await this.page.screenshot({ path: file, clip: { x: 0, y: 0, width: v.width, height: v.height, scale: full ? 1 : 0.5 } });
    return decodePng(fs.readFileSync(file));
  }
  // The save as the page keeps it, read by the desktop game's "save dump".
  async dumpSave(name) {
    const bytes = await this.page.evaluate(() => {
      try { return Array.from(Module.FS.readFile('/home/web/save/savegame.dat')); } catch (e) { return null; }
    });
    if (!bytes) return null;
    const file = path.join(work, `${name}.dat`);
    fs.writeFileSync(file, Buffer.from(bytes));
    return execFileSync(desktopGame, ['save', 'dump', file], { encoding: 'utf8' });
  }
}

export { Phone, check, launch, startServer, PORTRAIT, LANDSCAPE, WEIGHT_AIM_MIB, TITLE_AIM_MS, work, shotDir };

// What a reload must bring back: the cash, the open quests with their steps, the park's objects.
function parkState(dump) {
  const money = /"wm" = (\d+)/.exec(dump);
  const quests = [...dump.matchAll(/"id" = "(quest_[^"]*)"\s*\n\s*"state" = (\d+)/g)].map((m) => `${m[1]}:${m[2]}`);
  const objects = [...dump.matchAll(/^ {2}object \d+: (?!locked zone)(.*)$/gm)].map((m) => m[1]);
  return { money: money && Number(money[1]), quests: quests.join(' '), objects: objects.join('\n') };
}
const samePark = (a, b) => a.money === b.money && a.quests === b.quests && a.objects === b.objects;

const differs = (a, b) => !a.pixels.equals(b.pixels);
// The share of the screen (or of a part of it, in fractions of its size) whose pixels changed.
function changed(a, b, [left, top, right, bottom] = [0, 0, 1, 1]) {
  let count = 0, moved = 0;
  for (let y = Math.floor(top * a.height); y < bottom * a.height; y += 4) {
    for (let x = Math.floor(left * a.width); x < right * a.width; x += 4) {
      count++;
      if (a.pixel(x, y).join() !== b.pixel(x, y).join()) moved++;
    }
  }
  return moved / count;
}
// Where the advisor's words are, in portrait.
const DIALOG_TEXT = [0.28, 0.71, 0.9, 0.8];
const sky = (shot) => { const [r, , b] = shot.pixel(5, 5); return b > 200 && r < 180; };

// From the page opening to the title screen; a returning player goes from there straight to the
// loading screen and the park.
async function openToTitle(phone, url, name) {
  const opened = Date.now();
  if (url) await phone.page.goto(url);
  await phone.waitLog('first frame');
  const firstFrameMs = Date.now() - opened;
  const splash = await phone.shot(`${name}-splash`);
  let title;
  while (!sky(title = await phone.shot(`${name}-title`))) await phone.waitFrames(5);
  return { firstFrameMs, titleMs: Date.now() - opened, splash, title };
}

async function mainFlow(browser, address) {
  const phone = await Phone.open(browser, PORTRAIT);
  // (1) The splash, the title and the nickname typed on the phone's keyboard.
  const start = await openToTitle(phone, address + 'index.html', '01');
  const firstVisitBytes = phone.bytes;
  check(start.splash.colours() > 20 && start.splash.pixel(5, 5).join() === '255,255,255', 'the splash shows its picture on white');
  const full = await phone.shot('01-title-full', true);
  check(full.width === 1170 && full.height === 2532, `the canvas draws at the device's pixels (${full.width} x ${full.height})`);
  const soundBefore = phone.log.filter((l) => l.includes('[web] sound')).join('; ');
  await phone.tap(phone.at(400, 345), 40);
  // Headless Chromium lets sound start without a touch; a phone's browser waits for the first one.
  check(phone.logged('sound started') || phone.logged('sound running'),
    `the sound runs after the first touch (before it: ${soundBefore})`);
  const nickname = await phone.shot('02-nickname');
  check(differs(start.title, nickname), 'Play opens the nickname entry');
  check(await phone.page.evaluate(() => document.activeElement.id) === 'typing', 'the nickname entry opens the keyboard');
  await phone.page.keyboard.type('Zoe');
  await phone.waitFrames(10);
  const typed = await phone.shot('03-nickname-typed');
  check(changed(nickname, typed, [0.31, 0.19, 0.7, 0.35]) > 0.005, 'the typed nickname shows in the entry');
  await phone.page.keyboard.press('Enter');
  await phone.waitFrames(15);
  check(await phone.page.evaluate(() => document.activeElement.id) !== 'typing', 'the keyboard closes with the entry');

  // (2) The loading screen, the park and the advisor's first steps, by taps.
  const loading = await phone.shot('04-loading');
  check(differs(typed, loading), 'the loading screen follows');
  await phone.waitFrames(300);
  let park = await phone.shot('05-park');
  for (let i = 1; i <= 4; i++) {
    await phone.tap(phone.at(400, 400), 40);
    const next = await phone.shot(`06-advisor-${i}`);
    check(changed(park, next, DIALOG_TEXT) > 0.01, `the advisor's dialog moves on with tap ${i}`);
    park = next;
  }

  // (4) The pen from the shop, placed and confirmed with the placement menu's tick.
  await phone.tap(phone.at(765, 35), 40);
  await phone.tap(phone.at(763, 97), 50);
  const shop = await phone.shot('07-shop');
  await phone.tap(phone.at(445, 250), 50);
  await phone.tap(phone.at(400, 400), 50);
  await phone.tap(phone.at(560, 380), 40);
  const placing = await phone.shot('08-pen-placing');
  check(differs(shop, placing), 'the pen follows the tap on the park');
  await phone.tap(phone.at(468, 197), 60);
  const built = await phone.shot('09-pen-built');
  check(differs(placing, built), 'the tick builds the pen');
  // A finger held on the advisor's dialog ends it before it lifts (a tap acts only as it lifts).
  await phone.waitFrames(20);
  const still = await phone.shot('09a-no-touch');
  const held = await phone.longTouch(phone.at(400, 400), 1000, '09b-long-touch-held');
  check(changed(built, still, DIALOG_TEXT) === 0 && changed(still, held, DIALOG_TEXT) > 0.01,
    'a long touch ends the advisor\'s dialog while the finger is down');

  // (3) A pinch zooms, a drag pans.
  // The park's own life changes a little of the screen from frame to frame; a zoom or a pan nearly all.
  const beforePinch = await phone.shot('10a-before-pinch');
  await phone.waitFrames(20);
  const idle = changed(beforePinch, await phone.shot('10b-idle'));
  await phone.pinch(phone.at(400, 240), 40, 300);
  const pinched = await phone.shot('10-pinched');
  const zoomed = changed(beforePinch, pinched);
  check(await phone.page.evaluate(() => window.visualViewport.scale === 1 && window.scrollY === 0),
    'the browser itself neither zooms nor scrolls the page');
  check(zoomed > 0.3 && zoomed > 3 * idle, `two fingers apart zoom the park (${(100 * zoomed).toFixed(0)}% of the screen changed; ${(100 * idle).toFixed(0)}% without a touch)`);
  await phone.drag(phone.at(550, 330), phone.at(300, 150));
  const dragged = await phone.shot('11-dragged');
  const panned = changed(pinched, dragged);
  check(panned > 0.3 && panned > 3 * idle, `one finger drags the park (${(100 * panned).toFixed(0)}% changed)`);

  // The page hidden: the game pauses and saves; shown again, it goes on.
  const stored = phone.count('saves stored');
  const other = await browser.newPage();
  await other.bringToFront();
  await phone.page.waitForFunction(() => document.visibilityState === 'hidden');
  const hiddenFrames = await phone.frames();
  const savedWhenHidden = await phone.waitLog('saves stored', 30000, stored).then(() => true, () => false);
  check(savedWhenHidden, 'a hidden page saves, and IndexedDB keeps it');
  const afterPen = parkState(await phone.dumpSave('after-pen'));
  check(afterPen.objects.includes('enclosure "pens_plain"') && afterPen.money === 4900,
    `the save holds the pen, paid for (cash ${afterPen.money})`);
  await phone.page.bringToFront();
  await other.close();
  await phone.waitFrames(30);
  check(await phone.frames() > hiddenFrames, 'the game goes on when the page shows again');
  const before = parkState(await phone.dumpSave('before-turn'));
  fs.writeFileSync(path.join(shotDir, 'save-before.txt'), await phone.dumpSave('before-turn-text'));

  // A resize that keeps the shape (the browser's bars come and go) only rescales the picture.
  await phone.page.setViewport({ ...PORTRAIT, height: 760 });
  await phone.waitFrames(10);
  const fit = await phone.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return r.width === innerWidth && r.height === innerHeight;
  });
  check(fit && !phone.logged('the screen turned'), 'after a resize the canvas still fills the window, and the game goes on');
  await phone.shot('11b-resized');
  await phone.page.setViewport(PORTRAIT);

  // (5) The phone turned: the page saves and starts again in landscape, at the same park.
  const turned = phone.page.waitForNavigation();
  await phone.page.setViewport(LANDSCAPE);
  await turned;
  phone.log = [];
  const again = await openToTitle(phone, null, '12-landscape');
  await phone.tap(phone.at(400, 345), 40);
  await phone.waitFrames(300);
  const landscapePark = await phone.shot('13-landscape-park');
  check(landscapePark.width > landscapePark.height, 'the turned phone shows the park in landscape');
  const afterTurn = parkState(await phone.dumpSave('after-turn'));
  check(samePark(afterTurn, before),
    `the turn keeps the cash and the quest steps (${afterTurn.money}; ${afterTurn.quests})`);

  // And a plain reload.
  phone.log = [];
  await phone.page.reload();
  await openToTitle(phone, null, '14-reload');
  await phone.tap(phone.at(400, 345), 40);
  await phone.waitFrames(300);
  await phone.shot('15-reloaded-park');
  const afterReload = parkState(await phone.dumpSave('after-reload'));
  check(samePark(afterReload, before),
    `a reload brings back the same cash and quest steps (${afterReload.money}; ${afterReload.quests})`);
  fs.writeFileSync(path.join(shotDir, 'save-after-reload.txt'), await phone.dumpSave('after-reload-text'));

  // The tab closed while the page is saving: the next visit finds the last whole save.
  await phone.page.evaluate(() => Module._menagerie_web_leave());
  await phone.page.close();
  const next = await Phone.open(browser, LANDSCAPE);
  await next.page.goto(address + 'index.html');
  await next.waitLog('first frame');
  const afterClose = parkState(await next.dumpSave('after-close'));
  let whole = true;
  try { execFileSync(desktopGame, ['save', 'check', path.join(work, 'after-close.dat')], { stdio: 'ignore' }); } catch { whole = false; }
  check(whole && samePark(afterClose, before), 'a tab closed during a save leaves a whole save of the same park');
  await next.page.close();
  return { start, bytes: firstVisitBytes };
}

// A browser that keeps nothing (private browsing) or whose storage is full: the page says that
// saving is off, and the game plays on.
async function storageRefused(browser, address) {
  const cases = [
    ['no-storage', 'IndexedDB refused', () => {
      IDBFactory.prototype.open = function () { throw new DOMException('access to storage is denied', 'SecurityError'); };
    }],
    ['storage-full', 'the storage is full', () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is exceeded', 'QuotaExceededError'); };
    }],
  ];
  for (const [name, what, breakStorage] of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const phone = new Phone(page, await page.createCDPSession());
    await page.setViewport(PORTRAIT);
    await page.evaluateOnNewDocument(breakStorage);
    await page.goto(address + 'index.html');
    await phone.waitLog('first frame');
    await phone.waitFrames(30);
    // A full store fails only when the first save is written: the nickname makes one.
    if (name === 'storage-full') {
      while (!sky(await phone.shot(`${name}-title`))) await phone.waitFrames(5);
      await phone.tap(phone.at(400, 345), 40);
      await page.keyboard.type('Ann');
      await page.keyboard.press('Enter');
      await phone.waitLog('Saving is off');
    }
    const notice = await page.evaluate(() => { const n = document.getElementById('notice'); return n.style.display === 'block' ? n.textContent : ''; });
    await phone.shot(`${name}-notice`);
    check(notice.startsWith('Saving is off'), `${what}: the page says that saving is off`);
    const frames = await phone.frames();
    await phone.waitFrames(30);
    check(await phone.frames() > frames, `${what}: the game plays on`);
    await context.close();
  }
}

// A download that fails shows a retry, which loads the game.
async function downloadFails(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const phone = new Phone(page, await page.createCDPSession());
  await page.setViewport(PORTRAIT);
  await page.setRequestInterception(true);
  let refused = 0;
  page.on('request', (request) => {
    if (request.url().endsWith('/menagerie.data') && refused++ === 0) request.abort('connectionreset');
    else request.continue();
  });
  await page.goto(address + 'index.html');
  await page.waitForSelector('#retry', { visible: true });
  await phone.shot('download-failed');
  const status = await page.$eval('#status', (e) => e.textContent);
  check(/could not download/.test(status), `a failed download says so ("${status}")`);
  const box = await (await page.$('#retry')).boundingBox();
  await phone.touch('touchStart', [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }]);
  await phone.touch('touchEnd', []);
  await phone.waitLog('first frame');
  check(refused === 2, 'the retry downloads the data again and the game starts');
  await context.close();
}

async function main() {
  const { server, address } = await startServer();
  const browser = await launch();
  try {
    const { start, bytes } = await mainFlow(browser, address);
    await storageRefused(browser, address);
    await downloadFails(browser, address);
    const mib = bytes / 1024 / 1024;
    console.log(`page weight: ${mib.toFixed(1)} MiB downloaded on the first visit (aim: under ${WEIGHT_AIM_MIB} MiB)`);
    console.log(`first frame (the splash): ${start.firstFrameMs} ms after the page opened`);
    console.log(`title screen: ${start.titleMs} ms after the page opened, after the splash's own 5 s (aim: under ${TITLE_AIM_MS} ms)`);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

if (process.argv[1] && process.argv[1].endsWith('web_test.mjs')) main().catch((e) => { console.log(`FAIL: ${e.stack || e}`); console.log(`${passed} passed, ${failed + 1} failed`); process.exit(1); });
