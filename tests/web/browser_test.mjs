// The web build in a real browser: Chromium, headless with its software GL, on a phone-sized screen with
// touch. One browser and one phone (a browser context, so one IndexedDB and one service worker) go
// through a first visit, play, reloads and a visit without a network, in this order.
//   node tests/web/browser_test.mjs WEB_DIR [OUT_DIR]
// OUT_DIR (a temporary folder unless given) keeps the screenshots, for a look when a check fails.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { touch as phoneTouch } from './phone.mjs';
import { pixelReader } from './pixels.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.argv[2] || 'build/web');
const out = process.argv[3] ? resolve(process.argv[3]) : mkdtempSync(join(tmpdir(), 'stackhive-web-'));
mkdirSync(out, { recursive: true });
if (!existsSync(join(web, 'index.html'))) {
  console.log(`no web build in ${web}: build the web preset first`);
  console.log('(cmake --preset web && cmake --build --preset web)');
  process.exit(77);
}

// A phone held upright, 9:16, so that the game's 1080 x 1920 screen is the viewport scaled by 1/3.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Places on that screen, as fractions of its width and height from the top left.
const AT = {
  startTap: [0.5, 0.81],
  slot1: [0.3, 0.845],
  slot2: [0.5, 0.845],
  cell23: [0.5, 0.459],
  cell13: [0.376, 0.495],
  nameField: [0.5, 0.423],
  done: [0.5, 0.82],
  dailyClose: [0.843, 0.125],
  settings: [0.676, 0.79],
};
const BOX = {
  cell23: [0.42, 0.4, 0.58, 0.49],
  slot2: [0.45, 0.82, 0.55, 0.87],
  profile: [0.03, 0.09, 0.45, 0.14],
  cash: [0.65, 0.09, 0.95, 0.14],
  topRow: [0, 0.09, 1, 0.14],
};
const SKY = 0xbfd7ea;
const EMPTY_CELL = 0xdce2ec;
const HONEY = 0xf2c23b;
const INK = 0x2a2c40;
const TAB_BAR = 0x24263a;
const BUTTON_GREEN = 0x2c7930;
// The play scene straight away, with the stacks of seed 1, where any run blasts at once: two drops win
// the first level.
const PLAY = '?args=' + encodeURIComponent('--scene PokerGameplay --seed 1 --set BlastObjectiveAmount=1');
// The same first level again after it was won, which booked the next stage.
const PLAY_AGAIN = PLAY + encodeURIComponent(' --pref n_cumulativeStages=1');

// The menu at once, past the splash.
const MENU = '?args=' + encodeURIComponent('--scene MainMenu');

let server, browser, phone, pixels, page, problems;

before(async () => {
  server = await serve(web);
  browser = await launchChromium();
  pixels = await pixelReader(browser);
  phone = await browser.newContext(PHONE);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens the page at SEARCH (or reloads it, for null) in the phone's one tab, noting console errors, the
// game's own error lines and uncaught exceptions, and waits for the game's runtime to start.
async function open(search = '') {
  if (!page) {
    page = await phone.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error' || message.text().startsWith('[error]')) problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(String(error)));
  }
  problems = [];
  await (search === null ? page.reload() : page.goto(server.url + search));
  await page.waitForFunction(() => !document.getElementById('status'), null, { timeout: 30000 });
}

function noProblems() {
  assert.deepEqual(problems, [], 'the console reported errors');
}

const touch = (from, to) => phoneTouch(page, from, to);

async function shot(name) {
  const png = await page.screenshot();
  writeFileSync(join(out, `${name}.png`), png);
  return png;
}

// Screenshots until CHECK holds for one, for at most SECONDS; WHAT says what was waited for.
async function shotUntil(name, seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const png = await shot(name);
    if (await check(png)) return png;
    if (Date.now() > end) assert.fail(`${what}: not seen within ${seconds} s (see ${join(out, name + '.png')})`);
    await page.waitForTimeout(150);
  }
}

const isSplash = async (png) => (await pixels.share(png, SKY)) > 0.6 &&
  (await pixels.share(png, HONEY, [0.3, 0.25, 0.7, 0.47], 50)) > 0.12 &&
  (await pixels.share(png, INK, [0.1, 0.48, 0.9, 0.57], 50)) > 0.03;
const isMenu = async (png) => (await pixels.share(png, TAB_BAR, [0, 0.9, 1, 1], 30)) > 0.3;
// The menu once its banner is up: by then the top row shows the player's name and cash.
const isMenuReady = async (png) => (await isMenu(png)) &&
  (await pixels.share(png, HONEY, [0.2, 0.02, 0.8, 0.06], 40)) > 0.3;
const isDaily = async (png) => (await isMenu(png)) &&
  (await pixels.share(png, BUTTON_GREEN, [0.3, 0.755, 0.7, 0.785], 40)) > 0.4;
// The menu with nothing over it: PLAY shows in the open.
const isBareMenu = async (png) => (await isMenu(png)) &&
  (await pixels.share(png, BUTTON_GREEN, [0.25, 0.64, 0.33, 0.7], 40)) > 0.4;
const isProfile = async (png) => (await isMenu(png)) &&
  (await pixels.share(png, BUTTON_GREEN, [0.25, 0.78, 0.75, 0.86], 40)) > 0.4;

// The saved game as the browser keeps it: the file SavedGame.json in the page's IndexedDB copy of the
// data folder, read straight from the database.
const savedGame = () => page.evaluate(async () => {
  const names = (await indexedDB.databases()).map((db) => db.name);
  for (const name of names) {
    const db = await new Promise((ok, no) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => ok(request.result);
      request.onerror = () => no(request.error);
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) continue;
    const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const entries = await new Promise((ok) => {
      const request = files.getAll();
      request.onsuccess = () => ok(request.result);
    });
    const keys = await new Promise((ok) => {
      const request = files.getAllKeys();
      request.onsuccess = () => ok(request.result);
    });
    const at = keys.findIndex((key) => String(key).endsWith('/SavedGame.json'));
    if (at >= 0) return JSON.parse(new TextDecoder().decode(entries[at].contents));
  }
  return null;
});

// Once the board is drawn, the level started with a tap and the middle stack of the offer carried by a
// finger to the middle of the board: the board must show it there (the tiles are of strong colours, an
// empty cell is pale).
async function dropOnTheBoard(name) {
  await shotUntil(`${name}-board`, 15, 'the board',
    async (png) => (await pixels.share(png, EMPTY_CELL, BOX.cell23, 12)) > 0.3);
  await touch(AT.startTap);
  // The offer moves down to its place as the level starts.
  const before = await shotUntil(`${name}-before`, 10, 'the offer in its place',
    async (png) => (await pixels.saturated(png, BOX.slot2)) > 0.3);
  assert.ok(await pixels.saturated(before, BOX.cell23) < 0.05, 'the middle cell is empty before');
  await touch(AT.slot2, AT.cell23);
  // It settles there within a few frames (and, when one tile blasts, lasts longer than that).
  await shotUntil(`${name}-placed`, 3, 'the stack on the middle cell',
    async (png) => (await pixels.saturated(png, BOX.cell23)) > 0.2);
}

let profileRow;

test('the first visit draws the splash, then the menu with the profile, and a typed name is kept', async () => {
  await open();
  await shotUntil('splash', 5, 'the splash', isSplash);
  await shotUntil('profile', 15, 'the menu with the profile', isProfile);
  // The name field opens a real text box, so that a phone shows its keyboard; typing goes into the field.
  await touch(AT.nameField);
  await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT');
  await page.keyboard.type('Webby');
  await page.keyboard.press('Enter');
  await touch(AT.done);
  profileRow = await shotUntil('menu', 10, 'the menu with its banner',
    async (png) => (await isMenuReady(png)) && !(await isProfile(png)));
  const saved = await savedGame();
  assert.equal(saved?.userName, 'Webby', 'the name typed is in the saved game');
  noProblems();
});

test('on a phone, a stack dragged by touch onto a cell lands there, and two drops win the level', async () => {
  await open(PLAY);
  await dropOnTheBoard('play');
  await touch(AT.slot1, AT.cell13);
  // The win pays 10 as the last coin lands, and the save is written through to the browser's store.
  let saved = null;
  for (const end = Date.now() + 8000; saved?.cash !== 10 && Date.now() < end;) {
    await page.waitForTimeout(200);
    saved = await savedGame();
  }
  await shot('play-won');
  assert.equal(saved?.cash, 10, 'the level won paid its cash into the saved game');
  noProblems();
});

// A menu opened with the day's reward unclaimed shows the daily rewards by itself; their X leaves the menu.
async function closeDailyRewards(name) {
  await shotUntil(name, 15, 'the daily rewards, shown by themselves', isDaily);
  await touch(AT.dailyClose);
}

test('a reload keeps the cash and the profile', async () => {
  await open(MENU);
  await closeDailyRewards('daily-after-play');
  // The top row fills in a moment after the menu is drawn: the name, then the cash won since.
  const menu = await shotUntil('menu-after-play', 15, 'the menu with the avatar and name chosen before and the cash won since',
    async (png) => (await isMenu(png)) && (await pixels.differs(profileRow, png, BOX.profile)) < 0.002 &&
      (await pixels.differs(profileRow, png, BOX.cash)) > 0.002);
  noProblems();
  await open(null);
  await closeDailyRewards('daily-reloaded');
  await shotUntil('menu-reloaded', 15, 'the menu, its top row as before the reload',
    async (png) => (await isMenu(png)) && (await pixels.differs(menu, png, BOX.topRow)) < 0.002);
  const saved = await savedGame();
  assert.equal(saved?.userName, 'Webby');
  assert.equal(saved?.cash, 10);
  noProblems();
});

// Each screen the game opens is a step of the browser's history: the back gesture closes it, as Escape does.
test("the browser's back closes the screen on top and leaves the menu open", async () => {
  await open(MENU);
  await closeDailyRewards('daily-before-back');
  await shotUntil('menu-before-back', 10, 'the menu with nothing over it', isBareMenu);
  await touch(AT.settings);
  await shotUntil('settings-open', 5, 'the settings over the menu', async (png) => !(await isBareMenu(png)));
  await page.goBack();
  await shotUntil('settings-closed', 5, 'the menu again once back has closed the settings', isBareMenu);
  assert.ok(page.url().includes('args='), 'back closed the screen without leaving the page');
  noProblems();
});

test('with the network cut after the first visit, a reload still plays', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');
  await phone.setOffline(true);
  await server.close();
  try {
    await open(PLAY_AGAIN);
    await dropOnTheBoard('offline');
    noProblems();
  } finally {
    await phone.setOffline(false);
  }
});
