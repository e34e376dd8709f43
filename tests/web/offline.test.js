// After one visit the game starts with no network: the service worker serves every file from its cache.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('with the network cut and the server gone, a reload still starts the game', async () => {
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(run.url);
  await playing(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  await new Promise((resolve) => run.server.close(resolve));
  await context.setOffline(true);
  const refused = await context.request.get(run.url).then(() => false, () => true);
  assert.ok(refused, 'the server still answers');
  await page.reload();
  await playing(page);
  assert.equal((await dump(page)).curLvlTicket, 1);
  await context.close();
});
