// The system's browsers for the web build's tests: Debian's Chromium through playwright-core, headless
// with its software GL, and Debian's Firefox ESR through puppeteer-core over WebDriver BiDi, in a window of
// its own (headless Firefox gives no WebGL here) on an X display (DISPLAY; the tests run under xvfb-run).
// Either is found on PATH or named by STACKHIVE_CHROMIUM or STACKHIVE_FIREFOX. Each starts on a fresh
// profile, without the background services that would reach for the network. tests/web/driver.mjs gives
// the tests the same calls on both.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

function onPath(names) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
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

export const findChromium = () =>
  process.env.STACKHIVE_CHROMIUM || onPath(['chromium', 'chromium-browser', 'google-chrome']);
export const findFirefox = () => process.env.STACKHIVE_FIREFOX || onPath(['firefox-esr', 'firefox']);

// Chromium's own sandbox cannot start as root.
const asRoot = () => process.getuid?.() === 0;
const rootOnly = () => (asRoot() ? ['--no-sandbox'] : []);
export const CHROMIUM_ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// Playwright gives each launch a fresh profile of its own and removes it afterwards; it adds --headless
// itself, and --no-sandbox unless the sandbox is asked for.
export function launchChromium() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set STACKHIVE_CHROMIUM to its path)');
  const args = CHROMIUM_ARGS.filter((arg) => arg !== '--headless');
  return chromium.launch({ executablePath, headless: true, args, chromiumSandbox: !asRoot() });
}

export function launchFirefox() {
  const executablePath = findFirefox();
  if (!executablePath) throw new Error('no firefox-esr on PATH (set STACKHIVE_FIREFOX to its path)');
  if (!process.env.DISPLAY) throw new Error('Firefox needs an X display (run under xvfb-run)');
  return puppeteer.launch({
    browser: 'firefox', executablePath, headless: false,
    extraPrefsFirefox: {
      // WebGL 2 on the display's GL, whatever Firefox thinks of the driver.
      'webgl.force-enabled': true,
      'gfx.webrender.software': true,
      // Sound may start without a gesture, as a test has none of its own.
      'media.autoplay.default': 0,
      'dom.vibrator.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'app.update.auto': false,
    },
  });
}

// A Chromium for tools that connect by port (Lighthouse): its DevTools port, and a way to stop it.
export async function startChromiumForPort() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set STACKHIVE_CHROMIUM to its path)');
  const userDataDir = mkdtempSync(join(tmpdir(), 'stackhive-lighthouse-'));
  const child = spawn(executablePath, [...CHROMIUM_ARGS, ...rootOnly(), `--user-data-dir=${userDataDir}`,
    '--remote-debugging-port=0', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (found) resolve(Number(found[1]));
    });
    child.on('exit', (code) => reject(new Error(`chromium exited (${code}) before it listened: ${text}`)));
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    port,
    close: async () => {
      child.kill('SIGTERM');
      await exited;
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}
