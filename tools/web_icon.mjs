#!/usr/bin/env node
// Draws the home-screen icons web/icon-192.png and web/icon-512.png from web/icon.svg in Chromium (through
// playwright-core).
//   node tools/web_icon.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../tests/web/driver.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..', 'web');
const svg = readFileSync(join(web, 'icon.svg'), 'utf8');
const browser = await launch('chromium');
try {
  for (const size of [192, 512]) {
    const context = await browser.newContext({ width: size, height: size });
    const page = await context.newPage();
    await page.setContent(`<body style="margin:0">${svg.replace('<svg ', `<svg width="${size}" height="${size}" `)}</body>`);
    writeFileSync(join(web, `icon-${size}.png`), await page.screenshot());
    await context.close();
  }
} finally {
  await browser.close();
}
