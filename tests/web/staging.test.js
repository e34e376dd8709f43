// The staging scene on the page (index.html?scene=Main_for_kreo, as the desktop's --scene): its keys work from the
// keyboard, and a scene the game does not have is named on the page instead of starting.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('in the staging scene the K key plays the showcase, which buys stations along the paths', async () => {
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(`${run.url}?scene=Main_for_kreo`);
  await playing(page);
  const before = await dump(page);
  assert.deepEqual(before.stations, []);
  assert.ok(before.controls.OpenKreoPanel, 'the staging menu button is shown');
  await page.keyboard.press('k');
  const after = await dumpWhen(page, (state) => state.stations.length > 0, 'stations bought by the showcase');
  assert.ok(after.stations.length > 0);
  await context.close();
});

test('a scene the game does not have is named on the page, with the ones it has', async () => {
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(`${run.url}?scene=Nowhere`);
  await page.waitForFunction(() => window.corvalen && window.corvalen.state === 'stopped', null, { timeout: 60000 });
  const message = await page.locator('#message').innerText();
  assert.match(message, /^There is no scene "Nowhere"/);
  assert.match(message, /Main_for_kreo/);
  await context.close();
});
