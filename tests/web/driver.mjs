// The few calls the web build's tests and tools make on a browser, the same on either library that drives
// one: Chromium through playwright-core, Firefox through puppeteer-core (tests/web/browsers.mjs starts
// them). A screen is { width, height, deviceScaleFactor, isMobile, hasTouch } in CSS pixels; a page gives
// goto, reload, goBack, url, evaluate(fn, arg), addInitScript(fn), waitForFunction(fn, { timeout }),
// screenshot (a Buffer), setContent, keyboard, touchStart(x, y) (a finger to move and end), setViewport,
// viewport, on('console' | 'pageerror') and close.
import { launchChromium, launchFirefox } from './browsers.mjs';

// What both libraries' pages do alike, passed through.
class Page {
  constructor(page) {
    this.raw = page;
  }

  goto(url) {
    return this.raw.goto(url);
  }

  reload() {
    return this.raw.reload();
  }

  goBack() {
    return this.raw.goBack();
  }

  url() {
    return this.raw.url();
  }

  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }

  setContent(html) {
    return this.raw.setContent(html);
  }

  get keyboard() {
    return this.raw.keyboard;
  }

  async screenshot(options) {
    return Buffer.from(await this.raw.screenshot(options));
  }

  on(event, listener) {
    this.raw.on(event, listener);
  }

  close() {
    return this.raw.close();
  }
}

// Playwright keeps the screen's scale, phone mode and touch screen to the context, so that a page changes
// only its size; a finger goes through the DevTools protocol, as Playwright's own touch screen only taps.
class PlaywrightPage extends Page {
  addInitScript(fn) {
    return this.raw.addInitScript(fn);
  }

  waitForFunction(fn, options) {
    return this.raw.waitForFunction(fn, undefined, options);
  }

  setViewport({ width, height }) {
    return this.raw.setViewportSize({ width, height });
  }

  viewport() {
    return this.raw.viewportSize();
  }

  async touchStart(x, y) {
    this.devtools ??= await this.raw.context().newCDPSession(this.raw);
    const send = (type, touchPoints) => this.devtools.send('Input.dispatchTouchEvent', { type, touchPoints });
    await send('touchStart', [{ x, y, id: 0 }]);
    return {
      move: (toX, toY) => send('touchMove', [{ x: toX, y: toY, id: 0 }]),
      end: () => send('touchEnd', []),
    };
  }
}

class PuppeteerPage extends Page {
  addInitScript(fn) {
    return this.raw.evaluateOnNewDocument(fn);
  }

  waitForFunction(fn, options) {
    return this.raw.waitForFunction(fn, options);
  }

  setViewport(screen) {
    return this.raw.setViewport(screen);
  }

  viewport() {
    return this.raw.viewport();
  }

  touchStart(x, y) {
    return this.raw.touchscreen.touchStart(x, y);
  }
}

// A browser context of its own (its own storage and service worker) whose pages have SCREEN.
function playwrightContext(browser, { width, height, ...screen }) {
  return browser.newContext({ viewport: { width, height }, ...screen });
}

async function puppeteerContext(browser, screen) {
  const context = await browser.createBrowserContext();
  return {
    async newPage() {
      const page = await context.newPage();
      await page.setViewport(screen);
      return page;
    },
    close: () => context.close(),
  };
}

const LIBRARIES = {
  chromium: { start: launchChromium, Page: PlaywrightPage, context: playwrightContext },
  firefox: { start: launchFirefox, Page: PuppeteerPage, context: puppeteerContext },
};

// Starts the browser NAME ('chromium' or 'firefox'): newContext(screen) gives a context whose newPage()
// gives a page, newPage() a blank page of the browser's own, and close() stops it.
export async function launch(name) {
  const library = LIBRARIES[name];
  if (!library) throw new Error(`no browser called '${name}' (chromium or firefox)`);
  const browser = await library.start();
  return {
    async newContext(screen) {
      const context = await library.context(browser, screen);
      return {
        newPage: async () => new library.Page(await context.newPage()),
        close: () => context.close(),
      };
    },
    newPage: async () => new library.Page(await browser.newPage()),
    close: () => browser.close(),
  };
}
