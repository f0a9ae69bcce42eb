#!/usr/bin/env node
// Draws the home-screen icons web/icon-192.png and web/icon-512.png from web/icon.svg in Chromium.
//   node tools/web_icon.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../tests/web/browsers.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..', 'web');
const svg = readFileSync(join(web, 'icon.svg'), 'utf8');
const browser = await launchChromium();
try {
  for (const size of [192, 512]) {
    const page = await browser.newPage();
    await page.setViewport({ width: size, height: size });
    await page.setContent(`<body style="margin:0">${svg.replace('<svg ', `<svg width="${size}" height="${size}" `)}</body>`);
    writeFileSync(join(web, `icon-${size}.png`), await page.screenshot());
    await page.close();
  }
} finally {
  await browser.close();
}
