// One game per browser: a second tab says the game is open in another one and starts nothing; a window whose
// storage is refused says progress cannot be kept, and plays without claiming to save.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('a second tab of the game says it is open in another tab, and does not start a game', async () => {
  const { context, page: first } = await run.playingPhone();
  const second = await context.newPage();
  await second.goto(run.url);
  await second.waitForFunction(() => window.corvalen && window.corvalen.state === 'refused', null,
    { timeout: 30000 });
  const message = await second.locator('#message').innerText();
  assert.match(message, /already open in another tab/);
  assert.equal(await second.evaluate(() => window.corvalen.dump()), 'null');
  assert.equal(await second.locator('#canvas').isVisible(), false);
  // The first tab plays on.
  assert.equal((await dump(first)).curLvlTicket, 1);
  await context.close();
});

test('where the browser refuses storage the page says progress cannot be kept, and plays', async () => {
  const context = await run.phone();
  const page = await context.newPage();
  await page.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  await page.goto(run.url);
  await playing(page);
  const notice = page.locator('#storage-notice');
  assert.equal(await notice.isVisible(), true);
  assert.match(await notice.innerText(), /cannot keep your progress, so nothing will be saved/);
  const storage = await page.evaluate(() => window.corvalen.stats().storage);
  assert.equal(storage.persistent, false);
  assert.equal(storage.kept, false);
  assert.equal(storage.copies, 0);
  await context.close();
});
