// The web build in a real browser, Chromium (headless, software GL, through playwright-core) or Firefox ESR
// (a window under Xvfb, through puppeteer-core), driven alike through tests/web/driver.mjs and served as
// scripts/web serves it, on phone-sized screens with touch. One phone (a browser context, so one IndexedDB
// and one service worker) goes through a first visit, play, reloads and a visit without a network, in
// this order; the other tests each take a phone of their own.
//   node --test tests/web/browser_test.mjs WEB_DIR [OUT_DIR] [chromium|firefox]
// OUT_DIR (a temporary folder unless given) keeps the screenshots, for a look when a check fails.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { needs } from './needs.mjs';
import { frames, touch } from './phone.mjs';
import { pixelReader } from './pixels.mjs';
import { serve } from './serve.mjs';

const web = resolve(process.argv[2] || 'build/web');
const which = process.argv[4] || 'chromium';
const out = process.argv[3] ? resolve(process.argv[3], which) : mkdtempSync(join(tmpdir(), 'stackhive-web-'));
mkdirSync(out, { recursive: true });
if (!existsSync(join(web, 'index.html'))) {
  console.log(`no web build in ${web}: build the web preset first`);
  console.log('(cmake --preset web && cmake --build --preset web)');
  process.exit(77);
}
const { launch } = await needs(() => import('./driver.mjs'));
const firefox = which === 'firefox';

// A phone held upright, 9:16, so that the game's 1080 x 1920 screen is the viewport scaled by 1/3.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Places on that screen, as fractions of its width and height from the top left.
const AT = {
  startTap: [0.5, 0.81],
  nameField: [0.5, 0.423],
  done: [0.5, 0.82],
  dailyClose: [0.843, 0.125],
  settings: [0.676, 0.79],
};
const BOX = {
  profile: [0.03, 0.09, 0.45, 0.14],
  cash: [0.65, 0.09, 0.95, 0.14],
  topRow: [0, 0.09, 1, 0.14],
  // Where the board lies on any phone held upright.
  board: [0.02, 0.15, 0.98, 0.78],
};
const SKY = 0xbfd7ea;
const EMPTY_CELL = 0xdce2ec;
const HONEY = 0xf2c23b;
const INK = 0x2a2c40;
const TAB_BAR = 0x24263a;
const BUTTON_GREEN = 0x2c7930;
const CARD = 0xf7f8fc;
const TRY_AGAIN = 0xc62f3b;
const args = (text) => '?args=' + encodeURIComponent(text);
// The play scene straight away, with the stacks of seed 1, where any run blasts at once: two drops win
// the first level.
const PLAY = args('--scene PokerGameplay --seed 1 --set BlastObjectiveAmount=1');
// A board of two cells where nothing blasts: two drops fill it, and the level is lost.
const TWO_CELLS = { layouts: [{ scoreToWin: 10, levelKey: 'two-cells', startInfos: [] }] };
const LOSE = args('--scene PokerGameplay --seed 1 --set _gridSizeX=2 --set _gridSizeY=1 --set BlastObjectiveAmount=99') +
  '&levels=' + encodeURIComponent('data:application/json,' + JSON.stringify(TWO_CELLS));
// The menu at once, past the splash.
const MENU = args('--scene MainMenu');

let server, browser, pixels;

before(async () => {
  server = await serve(web);
  browser = await launch(which);
  pixels = await pixelReader(browser);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A phone: a browser context of its own (its own data and worker) whose pages have the given screen, and
// which notes console errors, the game's own error lines and uncaught exceptions.
async function newPhone(screen = PHONE) {
  const context = await browser.newContext(screen);
  const phone = {
    context,
    problems: [],
    async page(init) {
      const page = await context.newPage();
      if (init) await page.addInitScript(init);
      page.on('console', (message) => {
        if (message.type() === 'error' || message.text().startsWith('[error]')) phone.problems.push(message.text());
      });
      page.on('pageerror', (error) => phone.problems.push(String(error)));
      return page;
    },
    noProblems() {
      assert.deepEqual(phone.problems, [], 'the console reported errors');
    },
  };
  return phone;
}

// Opens SEARCH in PAGE (or reloads it, for null) and waits for the game's first picture.
async function open(page, search = '') {
  await (search === null ? page.reload() : page.goto(server.url + search));
  await page.waitForFunction(() => !document.getElementById('status'), { timeout: 30000 });
}

async function shot(page, name) {
  const png = await page.screenshot();
  writeFileSync(join(out, `${name}.png`), png);
  return png;
}

// Screenshots until CHECK holds for one, for at most SECONDS; WHAT says what was waited for.
async function shotUntil(page, name, seconds, what, check) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const png = await shot(page, name);
    if (await check(png)) return png;
    if (Date.now() > end) assert.fail(`${what}: not seen within ${seconds} s (see ${join(out, name + '.png')})`);
    await new Promise((done) => setTimeout(done, 150));
  }
}

const until = async (seconds, what, check) => {
  for (const end = Date.now() + seconds * 1000; ;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s`);
    await new Promise((done) => setTimeout(done, 150));
  }
};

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
const savedGame = (page) => page.evaluate(async () => {
  const names = (await indexedDB.databases()).map((db) => db.name);
  for (const name of names) {
    const db = await new Promise((ok, no) => {
      const request = indexedDB.open(name);
      request.onsuccess = () => ok(request.result);
      request.onerror = () => no(request.error);
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) continue;
    const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const [entries, keys] = await Promise.all(['getAll', 'getAllKeys'].map((call) => new Promise((ok) => {
      const request = files[call]();
      request.onsuccess = () => ok(request.result);
    })));
    db.close();
    const at = keys.findIndex((key) => String(key).endsWith('/SavedGame.json'));
    if (at >= 0) return JSON.parse(new TextDecoder().decode(entries[at].contents));
  }
  return null;
});

const cashSaved = (page, cash, seconds = 8) =>
  until(seconds, `cash ${cash} in the saved game`, async () => (await savedGame(page))?.cash === cash);

// How far below a cell's centre a finger lets go of a stack meant for it, in screen widths: the board keeps
// its width on every phone shape, so this holds on all of them.
const LET_GO_BELOW = 0.108;

// The level of the play scene on any phone: once the board is drawn, the start tapped and the offer in
// place, each offered stack is carried by a finger onto a free cell found on the screenshot, which must
// then show it. Returns after COUNT drops.
async function dropOnFreeCells(page, name, count) {
  await shotUntil(page, `${name}-board`, 15, 'the board with its free cells',
    async (png) => (await pixels.patches(png, EMPTY_CELL, BOX.board)).length >= count);
  await touch(page, AT.startTap);
  // The board and the offer (the first row of strong colour below it) move to their places as the level
  // starts: they are there once two pictures agree.
  let [cells, slots, last] = [[], [], []];
  const offered = await shotUntil(page, `${name}-offer`, 10, `${count} stacks offered in their place`, async (png) => {
    cells = await pixels.patches(png, EMPTY_CELL, BOX.board);
    const below = [0, Math.max(...cells.map((cell) => cell[1])) + 0.04, 1, 0.97];
    slots = await pixels.firstRow(png, below);
    // Places to within a hundredth of the screen, as the pictures' glow and beat move them a little.
    const now = [...cells, ...slots].flat();
    const settled = cells.length >= count && slots.length >= count && now.length === last.length &&
      now.every((v, at) => Math.abs(v - last[at]) < 0.01);
    last = now;
    return settled;
  });
  for (let k = 0; k < count; ++k) {
    const cell = cells[k];
    const box = [cell[0] - 0.05, cell[1] - 0.02, cell[0] + 0.05, cell[1] + 0.02];
    assert.ok(await pixels.saturated(offered, box) < 0.05, `cell ${k} is empty before`);
    // A finger lets go a little below the cell it means: the carried stack stands on it above the finger.
    await touch(page, slots[k], [cell[0], cell[1] + LET_GO_BELOW * page.viewport().width / page.viewport().height]);
    // It settles there within a few frames (and, when a run blasts at once, lasts longer than that).
    await shotUntil(page, `${name}-placed-${k}`, 3, `the stack on free cell ${k}`,
      async (png) => (await pixels.saturated(png, box)) > 0.2);
  }
}

describe(`one phone in ${which}, visit after visit`, () => {
  let phone, page, profileRow;
  before(async () => {
    phone = await newPhone();
    page = await phone.page();
  });

  test('the first visit draws the splash, then the menu with the profile, and a typed name is kept', async () => {
    const start = server.sent().length;
    await open(page);
    await shotUntil(page, 'splash', 5, 'the splash', isSplash);
    await shotUntil(page, 'profile', 15, 'the menu with the profile', isProfile);
    // Every file crossed the network once, the worker's store included: it keeps what the page fetched.
    await until(20, 'the worker\'s store filled', () => page.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 6;
    }));
    const sent = server.sent().slice(start);
    const bytes = sent.reduce((sum, response) => sum + response.bytes, 0);
    console.log(`${which}: a first visit sent ${(bytes / 1000).toFixed(1)} kB in ${sent.length} responses:`,
      sent.map((r) => `${r.path.split('?')[0]} ${r.bytes} ${r.encoding}`).join(', '));
    const paths = sent.map((response) => response.path);
    assert.deepEqual(paths.filter((path, at) => paths.indexOf(path) !== at), [], 'a file was sent twice');
    assert.ok(sent.every((response) => response.status === 200), 'every response was whole');
    assert.ok(bytes <= 330000, `a first visit sends at most 330 kB (sent ${bytes} bytes)`);
    // The name field opens a real text box, so that a phone shows its keyboard; typing goes into the field.
    await touch(page, AT.nameField);
    await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT');
    await page.keyboard.type('Webby');
    await page.keyboard.press('Enter');
    await touch(page, AT.done);
    profileRow = await shotUntil(page, 'menu', 10, 'the menu with its banner',
      async (png) => (await isMenuReady(png)) && !(await isProfile(png)));
    assert.equal((await savedGame(page))?.userName, 'Webby', 'the name typed is in the saved game');
    phone.noProblems();
  });

  test('a stack dragged by touch onto a free cell lands there, and two drops win the level', async () => {
    await open(page, PLAY);
    await dropOnFreeCells(page, 'play', 2);
    // The win pays 10 as the last coin lands, and the save is written through to the browser's store.
    await cashSaved(page, 10);
    await shot(page, 'play-won');
    phone.noProblems();
  });

  // A menu opened with the day's reward unclaimed shows the daily rewards by itself; their X leaves the menu.
  async function closeDailyRewards(name) {
    await shotUntil(page, name, 15, 'the daily rewards, shown by themselves', isDaily);
    await touch(page, AT.dailyClose);
  }

  test('a reload keeps the cash and the profile', async () => {
    await open(page, MENU);
    await closeDailyRewards('daily-after-play');
    // The top row fills in a moment after the menu is drawn: the name, then the cash won since.
    const menu = await shotUntil(page, 'menu-after-play', 15,
      'the menu with the avatar and name chosen before and the cash won since',
      async (png) => (await isMenu(png)) && (await pixels.differs(profileRow, png, BOX.profile)) < 0.002 &&
        (await pixels.differs(profileRow, png, BOX.cash)) > 0.002);
    await open(page, null);
    await closeDailyRewards('daily-reloaded');
    await shotUntil(page, 'menu-reloaded', 15, 'the menu, its top row as before the reload',
      async (png) => (await isMenu(png)) && (await pixels.differs(menu, png, BOX.topRow)) < 0.002);
    const saved = await savedGame(page);
    assert.equal(saved?.userName, 'Webby');
    assert.equal(saved?.cash, 10);
    phone.noProblems();
  });

  test('a second tab says the game is open in another tab, and starts once that one is closed', async () => {
    const second = await phone.page();
    await second.goto(server.url + MENU);
    await until(10, 'the words about the other tab', () => second.evaluate(() =>
      /already open in another tab/.test(document.getElementById('status')?.textContent)));
    // It neither loads the game nor touches the saves meanwhile.
    await new Promise((done) => setTimeout(done, 1000));
    assert.equal(await second.evaluate(() => !!document.querySelector('script[src*="stackhive.js"]')), false);
    await shot(second, 'second-tab');
    await page.close();
    page = second;
    await page.waitForFunction(() => !document.getElementById('status'), { timeout: 30000 });
    await closeDailyRewards('second-tab-started');
    phone.noProblems();
  });

  // Each screen the game opens is a step of the browser's history: the back gesture closes it, as Escape does.
  test("the browser's back closes the screen on top and leaves the menu open", async () => {
    await open(page, MENU);
    await closeDailyRewards('daily-before-back');
    await shotUntil(page, 'menu-before-back', 10, 'the menu with nothing over it', isBareMenu);
    await touch(page, AT.settings);
    await shotUntil(page, 'settings-open', 5, 'the settings over the menu', async (png) => !(await isBareMenu(png)));
    await page.goBack();
    await shotUntil(page, 'settings-closed', 5, 'the menu again once back has closed the settings', isBareMenu);
    assert.ok(page.url().includes('args='), 'back closed the screen without leaving the page');
    phone.noProblems();
  });

  test('with the network cut after the first visit, a reload still plays', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');
    await server.close();
    try {
      await open(page, PLAY);
      await dropOnFreeCells(page, 'offline', 1);
      phone.noProblems();
    } finally {
      // A new server, at another address, for the tests after.
      server = await serve(web);
      await phone.context.close();
    }
  });
});

// Phones as one table: each finds free cells on its own screenshot, drops by touch and wins the level.
const PHONES = [
  { name: '360x640 at 2', screen: { ...PHONE } },
  { name: '390x844 at 3', screen: { ...PHONE, width: 390, height: 844, deviceScaleFactor: 3 } },
  { name: '412x915 at 2.625', screen: { ...PHONE, width: 412, height: 915, deviceScaleFactor: 2.625 } },
];
describe(`phones in ${which}`, () => {
  for (const { name, screen } of PHONES) {
    test(`${name}: two stacks dragged by touch onto free cells win the level`, async () => {
      const phone = await newPhone(screen);
      try {
        const page = await phone.page();
        await open(page, PLAY);
        assert.equal(await page.evaluate(() => window.innerWidth), screen.width);
        await dropOnFreeCells(page, `phone-${screen.width}`, 2);
        await cashSaved(page, 10);
        await shot(page, `phone-${screen.width}-won`);
        phone.noProblems();
      } finally {
        await phone.context.close();
      }
    });
  }

  test('a board filled with nothing to blast loses the level, and pays nothing', async () => {
    const phone = await newPhone();
    try {
      const page = await phone.page();
      await open(page, LOSE);
      await dropOnFreeCells(page, 'lost', 2);
      // The fail card comes up over the board, with its red button to try again, and no cash is paid.
      await shotUntil(page, 'lost-card', 10, 'the fail card',
        async (png) => (await pixels.share(png, CARD, [0.1, 0.3, 0.9, 0.6], 12)) > 0.6 &&
          (await pixels.share(png, TRY_AGAIN, [0.25, 0.67, 0.75, 0.72], 50)) > 0.5);
      assert.equal((await savedGame(page))?.cash ?? 0, 0);
      phone.noProblems();
    } finally {
      await phone.context.close();
    }
  });
});

// However the start fails, the page says in words that this browser cannot draw the game, and what to try.
const FAILURES = [
  { name: 'no WebGL 2', search: '', says: /no WebGL 2/,
    init: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    } },
  { name: 'the wasm refused', search: '', says: /stopped while starting/,
    init: () => {
      const refuse = () => Promise.reject(new Error('no wasm here'));
      WebAssembly.instantiateStreaming = refuse;
      WebAssembly.instantiate = refuse;
    } },
  { name: 'an option the game does not know', search: args('--no-such-option'), says: /no-such-option/ },
];
describe(`a start that fails in ${which}`, () => {
  for (const { name, search, says, init } of FAILURES) {
    test(`${name}: the page says why and what to try`, async () => {
      const phone = await newPhone();
      try {
        const page = await phone.page(init);
        await page.goto(server.url + search);
        const words = await until(15, 'the words on the page', () => page.evaluate(() => {
          const status = document.getElementById('status');
          return status && status.classList.contains('said') ? status.textContent : null;
        }));
        const png = await shot(page, `cannot-start-${name.replace(/\W+/g, '-')}`);
        assert.match(words, /This browser cannot draw Stackhive/);
        assert.match(words, says);
        assert.match(words, /another browser/);
        assert.match(words, /hardware acceleration/);
        assert.ok(await pixels.share(png, INK, [0.05, 0.3, 0.95, 0.7], 60) > 0.005, 'the words are drawn');
      } finally {
        await phone.context.close();
      }
    });
  }
});

// The page's sound contexts, as the game makes them, for a look at their state.
function keepSoundContexts() {
  window.hiveSoundContexts = [];
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...options) {
      super(...options);
      window.hiveSoundContexts.push(this);
    }
  };
}
// The page hidden or shown, as when the phone shows another app and comes back to this one.
const setHidden = (page, hidden) => page.evaluate((value) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const gameSeconds = (page) => page.evaluate(() => window.Module.gameSeconds);
const soundStates = (page) => page.evaluate(() => window.hiveSoundContexts.map((context) => context.state));

describe(`leaving the game in ${which}`, () => {
  test('a hidden page pauses the game and its sound, and the clock goes on from where it stood', async () => {
    const phone = await newPhone();
    try {
      const page = await phone.page(keepSoundContexts);
      await open(page, PLAY);
      // The first tap starts the sound, as browsers ask (where the machine has a sound device).
      await touch(page, AT.startTap);
      const sounding = await until(5, 'the sound running', async () => (await soundStates(page)).includes('running'))
        .catch(() => false);
      if (!sounding) console.log(`${which} plays no sound on this machine: the sound's part is not checked`);
      await setHidden(page, true);
      await frames(page, 2);
      const hiddenAt = await gameSeconds(page);
      assert.ok((await soundStates(page)).every((state) => state !== 'running'), 'the sound is suspended');
      await new Promise((done) => setTimeout(done, 1500));
      assert.ok(await gameSeconds(page) - hiddenAt < 0.001, 'the game stood still while hidden');
      await setHidden(page, false);
      await frames(page, 10);
      const step = await gameSeconds(page) - hiddenAt;
      assert.ok(step > 0 && step < 0.6, `the clock went on from where it stood (${step.toFixed(3)} s, not the 1.5 s away)`);
      if (sounding) await until(5, 'the sound running again', async () => (await soundStates(page)).includes('running'));
      phone.noProblems();
    } finally {
      await phone.context.close();
    }
  });

  test('a phone turned sideways is asked to turn upright, and the game waits under the note', { skip: firefox &&
    'Firefox here emulates no touch screen, which the note is for' }, async () => {
    const phone = await newPhone();
    try {
      const page = await phone.page();
      await open(page, PLAY);
      const note = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      assert.equal(await note(), false);
      await page.setViewport({ ...PHONE, width: 640, height: 360, isLandscape: true });
      await until(5, 'the note to turn the phone', note);
      await frames(page, 2);
      const waitingAt = await gameSeconds(page);
      const png = await shot(page, 'landscape');
      assert.ok(await pixels.share(png, INK, [0.05, 0.3, 0.95, 0.7], 60) > 0.005, 'the note is drawn');
      assert.match(await page.evaluate(() => document.getElementById('turn').textContent), /Turn your phone upright/);
      await new Promise((done) => setTimeout(done, 1000));
      assert.ok(await gameSeconds(page) - waitingAt < 0.001, 'the game waited');
      await page.setViewport(PHONE);
      await until(5, 'the note gone', async () => !(await note()));
      await frames(page, 10);
      assert.ok(await gameSeconds(page) - waitingAt > 0, 'the game plays on');
      phone.noProblems();
    } finally {
      await phone.context.close();
    }
  });
});
