#!/usr/bin/env node
// Takes the README's picture of the web build: Chromium (through playwright-core) at a phone's size with
// touch, a level of seed 3 played by finger for a few stacks, and the next one held over a free cell.
//   node tools/web_shot.mjs [WEB_DIR] [PNG]        (build/web and docs/web_phone.png unless given)
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/web/driver.mjs';
import { frames, touch } from '../tests/web/phone.mjs';
import { serve } from '../tests/web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const web = resolve(process.argv[2] || join(root, 'build/web'));
const png = resolve(process.argv[3] || join(root, 'docs/web_phone.png'));
// Where a finger carries a stack over a cell, on the 9:16 screen, from the game's 1080 x 1920 screen
// points: a little below the cell's centre.
const cell = (x, y) => [x / 1080, 1 - y / 1920];
const slot = (n) => [0.1 + 0.2 * n, 0.845];
// Over the cells (2, 3), (1, 3), (3, 1), (1, 0), (3, 3) and (2, 5).
const drops = [[2, cell(540, 921)], [1, cell(404.1, 849.2)], [3, cell(670.4, 1127.6)],
  [2, cell(412.1, 1258.7)], [1, cell(675.9, 849.2)], [3, cell(540, 624.8)]];

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const server = await serve(web);
const browser = await launch('chromium');
try {
  const phone = await browser.newContext({ width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true,
    hasTouch: true });
  const page = await phone.newPage();
  await page.goto(server.url + '?args=' + encodeURIComponent('--scene PokerGameplay --seed 3'));
  await page.waitForFunction(() => !document.getElementById('status'), { timeout: 30000 });
  await pause(800);
  await touch(page, [0.5, 0.81]);
  await pause(1200);
  for (const [n, at] of drops) {
    await touch(page, slot(n), at);
    await pause(1500);
  }
  // The next stack carried over a free cell, the finger still down.
  const [from, to] = [slot(2), cell(401.3, 701.2)];
  const point = (f) => [360 * (from[0] + (to[0] - from[0]) * f), 640 * (from[1] + (to[1] - from[1]) * f)];
  const finger = await page.touchStart(...point(0));
  await frames(page, 10);
  for (const f of [0.5, 1]) {
    await finger.move(...point(f));
    await frames(page, 10);
  }
  await pause(400);
  await page.screenshot({ path: png });
  console.log(`wrote ${png}`);
} finally {
  await browser.close();
  await server.close();
}
