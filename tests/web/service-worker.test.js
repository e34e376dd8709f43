// The service worker's install, run in node against a stand-in network: the browser's HTTP cache on one side (what
// fetch gives with cache 'force-cache') and the server past it (cache 'reload'). The worker caches exactly the files
// of the build that wrote it: from the HTTP cache when the page has just loaded them, past it when the HTTP cache
// still holds another build's file, and nothing when the server itself holds another build.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const { test } = require('node:test');

const template = fs.readFileSync(path.resolve(__dirname, '../../web/service-worker.js'), 'utf8');

function sha256(text) { return crypto.createHash('sha256').update(text).digest('hex'); }

// The worker of a build of these files ({url: text}), with its install handler, a cache store and the fetches asked.
function worker(build, { httpCache, server }) {
  const listed = Object.entries(build).map(([url, text]) => `  ['${url}', '${sha256(text)}'],\n`).join('');
  const source = template.replace('@CORVALEN_CACHE_VERSION@', 'test').replace('@CORVALEN_CACHED_FILES@', listed);
  const handlers = {};
  const stores = new Map();
  const fetches = [];
  const self = {
    location: { origin: 'http://127.0.0.1' },
    addEventListener: (name, handler) => { handlers[name] = handler; },
    skipWaiting: () => Promise.resolve(),
    clients: { claim: () => Promise.resolve() }
  };
  const caches = {
    open: async (name) => {
      if (!stores.has(name)) {
        const files = new Map();
        stores.set(name, { files, put: async (url, response) => { files.set(url, await response.text()); } });
      }
      return stores.get(name);
    },
    keys: async () => [...stores.keys()]
  };
  const fetch = async (url, options) => {
    const mode = options && options.cache;
    fetches.push(`${mode} ${url}`);
    const text = mode === 'force-cache' && url in httpCache ? httpCache[url] : server[url];
    return text === undefined ? new Response('not found', { status: 404 }) : new Response(text);
  };
  vm.runInNewContext(source, { self, caches, fetch, crypto: crypto.webcrypto, Response, URL, Uint8Array, Array,
                               Promise, Error });
  return {
    fetches,
    cached: () => Object.fromEntries(stores.get('corvalen-test') ? stores.get('corvalen-test').files : []),
    install: () => {
      let done;
      handlers.install({ waitUntil: (promise) => { done = promise; } });
      return done;
    }
  };
}

const build = { './': 'page', './corvalen.js': 'script 2', './corvalen.wasm': 'module 2' };

test('files the page has just loaded are taken from the HTTP cache, so the module is downloaded once', async () => {
  const sw = worker(build, { httpCache: { ...build }, server: { ...build } });
  await sw.install();
  assert.deepEqual(sw.cached(), build);
  assert.deepEqual(sw.fetches.filter((line) => !line.startsWith('force-cache')), []);
});

test('another build\'s file in the HTTP cache is fetched again past it, and the cache holds this build', async () => {
  const sw = worker(build, {
    httpCache: { ...build, './corvalen.js': 'script 1', './corvalen.wasm': 'module 1' },
    server: { ...build }
  });
  await sw.install();
  assert.deepEqual(sw.cached(), build);
  assert.deepEqual(sw.fetches.filter((line) => line.startsWith('reload')).sort(),
    ['reload ./corvalen.js', 'reload ./corvalen.wasm']);
});

test('a file the HTTP cache does not hold is fetched from the server', async () => {
  const sw = worker(build, { httpCache: { './': 'page' }, server: { ...build } });
  await sw.install();
  assert.deepEqual(sw.cached(), build);
});

test('a server that holds another build fails the install, naming the file, rather than caching a mixed game',
  async () => {
    const sw = worker(build, { httpCache: {}, server: { ...build, './corvalen.wasm': 'module 3' } });
    await assert.rejects(sw.install(), /corvalen\.wasm on the server is not the file of this build/);
  });
