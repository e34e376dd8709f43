// After one visit the game starts with no network: the service worker serves every file from its cache, and a first
// visit downloads each file once.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump } = require('./support.js');

// Until the service worker has taken over the page.
async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
}

// The last test takes the server away.
let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('a first visit downloads the module once, though the service worker caches it meanwhile', async () => {
  const requests = new Map();
  const count = (request) => {
    const name = new URL(request.url, 'http://localhost').pathname;
    requests.set(name, (requests.get(name) || 0) + 1);
  };
  run.server.on('request', count);
  try {
    const { context, page } = await run.playingPhone();
    await controlled(page);
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith('corvalen-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    assert.ok(cached.includes('/corvalen.wasm') && cached.includes('/corvalen.js'), `the cache holds ${cached}`);
    assert.equal(requests.get('/corvalen.wasm'), 1, 'the module was downloaded more than once');
    assert.equal(requests.get('/corvalen.js'), 1, 'the module\'s script was downloaded more than once');
    await context.close();
  } finally {
    run.server.off('request', count);
  }
});

test('with the network cut and the server gone, a reload still starts the game', async () => {
  const { context, page } = await run.playingPhone();
  await controlled(page);
  await new Promise((resolve) => run.server.close(resolve));
  await context.setOffline(true);
  const refused = await context.request.get(run.url).then(() => false, () => true);
  assert.ok(refused, 'the server still answers');
  await page.reload();
  await playing(page);
  assert.equal((await dump(page)).curLvlTicket, 1);
  await context.close();
});
