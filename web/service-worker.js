// The game's service worker: after one visit every file of the game is in this cache, so the game starts with no
// network. The build names the cache after a checksum of these files, so a new build brings a new cache.
'use strict';

const CACHE = 'corvalen-@CORVALEN_CACHE_VERSION@';
const FILES = [
  './',
@CORVALEN_CACHED_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
