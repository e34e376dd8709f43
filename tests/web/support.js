// What the browser tests share: Debian's chromium driven by playwright-core (headless; no browser is downloaded),
// the phone the page is played on, the page's own server, and reading the game through window.corvalen.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const root = path.resolve(__dirname, '../..');
const dist = process.env.CORVALEN_WEB_DIST || path.join(root, 'build/web/dist');

// A phone held upright: 412 x 915 CSS pixels at 2.625 device pixels each, with touch.
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

function chromiumPath() {
  if (process.env.CORVALEN_CHROMIUM) {
    return process.env.CORVALEN_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (ignored) {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium (scripts/install-deps.sh browser-tests)');
}

async function launch() {
  if (!fs.existsSync(path.join(dist, 'index.html'))) {
    throw new Error(`${dist} holds no built page: build it first with scripts/web.sh build`);
  }
  // As root, chromium's sandbox cannot start; as anyone else it stays on. A container's small /dev/shm would make
  // chromium's renderer crash, so its shared memory goes to /tmp.
  const args = ['--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A browser and a server of dist/ on a free port; each test takes phones (browser contexts) of its own, so no
// test sees another one's storage or tab. close() ends all of it.
async function start() {
  const browser = await launch();
  const server = await serve(dist, 0);
  const errors = [];
  return {
    browser,
    server,
    url: server.url,
    errors,
    // A phone of its own; shape, when given, changes its viewport (another phone, or the same one turned).
    async phone(shape) {
      const context = await browser.newContext(shape ? { ...phone, viewport: shape } : phone);
      context.on('page', (page) => page.on('pageerror', (error) => errors.push(error.message)));
      return context;
    },
    // A phone of its own with the game opened and playing, as most tests begin: its context and its page.
    async playingPhone(shape) {
      const context = await this.phone(shape);
      const page = await context.newPage();
      await page.goto(server.url);
      await playing(page);
      return { context, page };
    },
    async close() {
      await browser.close().catch(() => {});
      if (server.listening) {
        await new Promise((resolve) => server.close(resolve));
      }
    }
  };
}

// Waits until the page has drawn its first frame, or has said why it will not.
async function playing(page) {
  await page.waitForFunction(() => window.corvalen && window.corvalen.state !== 'starting', null,
    { timeout: 60000 });
  const state = await page.evaluate(() => window.corvalen.state);
  if (state !== 'playing') {
    throw new Error(`the game did not start: ${state}: ${await page.evaluate(() => window.corvalen.reason)}`);
  }
  // The first frame shown may be the loader's, which has no controls; the tests play in the scene it loads, so
  // they wait for that scene's controls too.
  await page.waitForFunction(() => Object.keys(JSON.parse(window.corvalen.dump()).controls || {}).length > 0, null,
    { timeout: 30000 });
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.corvalen.dump()));
}

// Waits, frame by frame, until the dump satisfies test (a function of the parsed dump); returns that dump.
async function dumpWhen(page, test, what) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const state = await dump(page);
    if (test(state)) {
      return state;
    }
    if (Date.now() > deadline) {
      throw new Error(`the game never got to ${what}; its last dump: ${JSON.stringify(state)}`);
    }
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  }
}

// Buys the ticket panel's next level (Space pays for it first when the money is short).
async function buyTicket(page) {
  const before = await dumpWhen(page, (state) => state.windows.length === 0, 'no window open');
  if (before.curMoney < 10000) {
    await page.keyboard.press(' ');
    await dumpWhen(page, (state) => state.curMoney > 10000, 'the money Space pays');
  }
  await touch(page, 'TicketBuy');
  await dumpWhen(page, (state) => state.curLvlTicket === before.curLvlTicket + 1, 'the next ticket level');
}

// Where a control of the dump is on the page, in CSS pixels from the top-left: the centre of its rectangle, whose
// coordinates run from the bottom-left over the dump's screen, which the canvas fills.
async function controlPoint(page, state, name) {
  const box = state.controls[name];
  if (!box) {
    throw new Error(`no control ${name} is shown; the shown ones: ${Object.keys(state.controls).join(', ')}`);
  }
  const [width, height] = state.screen;
  const size = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  return {
    x: ((box[0] + box[2] / 2) / width) * size.width,
    y: (1 - (box[1] + box[3] / 2) / height) * size.height
  };
}

// Every shown control's box on the page, in CSS pixels from the top-left: {name: {x, y, width, height}}.
async function controlBoxes(page, state) {
  const [width, height] = state.screen;
  const size = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const boxes = {};
  for (const [name, box] of Object.entries(state.controls)) {
    boxes[name] = {
      x: (box[0] / width) * size.width,
      y: (1 - (box[1] + box[3]) / height) * size.height,
      width: (box[2] / width) * size.width,
      height: (box[3] / height) * size.height
    };
  }
  return boxes;
}

// Whether two boxes of {x, y, width, height} share any area.
function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A real touch (the browser's touchstart and touchend) on a control where it is drawn, once it stands still (a
// window grows open over a few frames, carrying its buttons with it).
async function touch(page, name) {
  let previous = null;
  const state = await dumpWhen(page, (now) => {
    const box = JSON.stringify(now.controls[name]);
    const still = box !== undefined && box === previous;
    previous = box;
    return still;
  }, `${name} shown and standing still`);
  const point = await controlPoint(page, state, name);
  await page.touchscreen.tap(point.x, point.y);
}

// The page as hidden (or shown again), as a phone's browser reports leaving the game and coming back.
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Waits until every save point so far has been copied to IndexedDB.
async function stored(page) {
  await page.waitForFunction(() => {
    const storage = window.corvalen.stats().storage;
    return storage.kept && storage.copies > 0;
  }, null, { timeout: 30000 });
}

// The names of the files IndexedDB keeps for the page's data folder, read from IndexedDB itself.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('corvalen');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction('files', 'readonly').objectStore('files').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String).sort());
      keys.onerror = () => reject(keys.error);
    };
  }));
}

// A PNG screenshot (8-bit RGB or RGBA, as chromium writes them) as its pixels: {width, height, rgb(x, y)}, with y
// from the top and the colour as 0xRRGGBB.
function pngPixels(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error('the screenshot is not an 8-bit RGB or RGBA PNG without interlacing');
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) {
        predicted = left;
      } else if (filter === 2) {
        predicted = up;
      } else if (filter === 3) {
        predicted = (left + up) >> 1;
      } else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const rgb = (x, y) => {
    const i = y * stride + x * channels;
    return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
  };
  return { width, height, rgb };
}

// The colours of a PNG screenshot, as a count of distinct ones.
function distinctColours(png) {
  const { width, height, rgb } = pngPixels(png);
  const colours = new Set();
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      colours.add(rgb(x, y));
    }
  }
  return colours.size;
}

module.exports = {
  chromiumPath, dist, phone, start, playing, dump, dumpWhen, controlPoint, controlBoxes, overlaps, touch, setHidden, stored, storedFiles,
  pngPixels, distinctColours, buyTicket
};
