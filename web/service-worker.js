// The game's service worker: after one visit every file of the game is in this cache, so the game starts with no
// network. The build names the cache after a checksum of these files and lists each file's own SHA-256, so a new
// build brings a new cache, and the cache holds exactly the files of the build that made this worker.
'use strict';

const CACHE = 'corvalen-@CORVALEN_CACHE_VERSION@';
const FILES = [
@CORVALEN_CACHED_FILES@];

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// One file of this build. The page registers this worker once the game has started, so the browser's HTTP cache
// already holds every file the page loaded: taken from there, a first visit downloads the module once. What that
// cache holds may be another build's file (a plain server lets the browser keep files for a while), so the bytes
// must have this build's checksum; otherwise the file is fetched again past the HTTP cache.
async function fetchOfThisBuild(url, digest) {
  for (const mode of ['force-cache', 'reload']) {
    let response;
    try {
      response = await fetch(url, { cache: mode });
    } catch (error) {
      if (mode === 'reload') {
        throw error;
      }
      continue;
    }
    if (response.ok && hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer())) === digest) {
      return response;
    }
  }
  throw new Error(`${url} on the server is not the file of this build (a newer build is being put in place); ` +
                  'the next visit installs that one');
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map(([url, digest]) =>
      fetchOfThisBuild(url, digest).then((response) => cache.put(url, response)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('corvalen-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache first (they change only with a new build, and so a new cache); anything
// else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((cached) => cached || fetch(request))));
});
