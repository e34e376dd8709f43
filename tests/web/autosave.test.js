// A browser that dies while the game plays (a crash, an out-of-memory kill, the process killed): the game has saved
// itself every half minute of play, each save handed to IndexedDB at once, so the next start finds the purchases of
// the first seconds. The browser is started on a profile folder of the test's own, so its IndexedDB outlives the
// kill, and the page's clock is run forward, so half a minute of play takes seconds.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, test } = require('node:test');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');
const { chromiumPath, controlPoint, dist, dump, dumpWhen, playing } = require('./support.js');

let server;
let profile;
const browsers = [];

before(async () => {
  server = await serve(dist, 0);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvalen-profile-'));
});

after(async () => {
  for (const browser of browsers) {
    killGroup(browser.process);
  }
  await new Promise((resolve) => server.close(resolve));
  fs.rmSync(profile, { recursive: true, force: true });
});

// The whole browser (its own process group: the browser process and every renderer), at once and without warning.
function killGroup(child) {
  if (child.exitCode === null && child.signalCode === null) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (ignored) {
      // already gone
    }
  }
}

// Debian's chromium on the test's profile, driven through its DevTools port: playwright-core's own launch keeps
// the process to itself, and the test must be able to kill it.
async function startBrowser() {
  const args = ['--headless', '--disable-dev-shm-usage', '--no-first-run', '--no-default-browser-check',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=412,915', 'about:blank'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const child = spawn(chromiumPath(), args, { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const entry = { process: child, browser: null };
  browsers.push(entry);
  const endpoint = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not open its DevTools port: ${said}`)), 60000);
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on('exit', () => reject(new Error(`chromium ended before it could be driven: ${said}`)));
  });
  entry.browser = await chromium.connectOverCDP(endpoint);
  return entry;
}

test('a browser killed 35 s into play keeps the ticket bought in its first seconds', async () => {
  const first = await startBrowser();
  const page = await first.browser.contexts()[0].newPage();
  await page.clock.install({ time: new Date('2026-03-01T09:00:00') });
  await page.goto(server.url);
  await playing(page);
  const shown = await dumpWhen(page, (state) => state.controls.TicketBuy !== undefined, 'the ticket panel shown');
  assert.equal(shown.curLvlTicket, 1);
  const point = await controlPoint(page, shown, 'TicketBuy');
  await page.mouse.click(point.x, point.y);
  await dumpWhen(page, (state) => state.curLvlTicket === 2, 'a second ticket level');
  const copies = await page.evaluate(() => window.corvalen.stats().storage.copies);

  // Half a minute and more of play; nothing leaves the game (no hidden page, no pause, no quit), so only the
  // half-minute save can keep the purchase. Each jump of the clock gives one browser frame a third of a second
  // long, the longest a frame may step, so 35 s of play take about a hundred frames. The save's copy must have
  // landed in IndexedDB before the kill.
  for (let played = 0; played < 35000; played += 334) {
    await page.clock.fastForward(334);
  }
  await page.waitForFunction((before) => {
    const storage = window.corvalen.stats().storage;
    return storage.kept && storage.copies > before;
  }, copies, { timeout: 30000 });
  const playedOn = await dump(page);
  assert.equal(playedOn.curLvlTicket, 2);
  assert.deepEqual(playedOn.windows, [], 'the save opened no window');
  killGroup(first.process);
  await new Promise((resolve) => (first.process.exitCode !== null || first.process.signalCode !== null
    ? resolve() : first.process.on('exit', resolve)));

  const second = await startBrowser();
  const again = await second.browser.contexts()[0].newPage();
  await again.goto(server.url);
  await playing(again);
  const restarted = await dump(again);
  assert.equal(restarted.curLvlTicket, 2, 'the ticket bought before the kill');
  await second.browser.close();
  killGroup(second.process);
});
