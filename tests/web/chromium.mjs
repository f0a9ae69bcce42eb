// Starts the system's Chromium (found on PATH, or named by STACKHIVE_CHROMIUM) through Playwright,
// headless with its software GL and without the background services that would reach for the network.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function findChromium() {
  if (process.env.STACKHIVE_CHROMIUM) return process.env.STACKHIVE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not in this folder
      }
    }
  }
  return null;
}

export function launchChromium() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set STACKHIVE_CHROMIUM to its path)');
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
}
