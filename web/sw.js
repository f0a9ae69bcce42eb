// Keeps the game playable without a network: the first visit stores the page and every file it loads,
// later visits are served from that store. The build writes its version and its file list below, so a
// new build brings a new store and the old one is dropped once the new one is complete.
'use strict';

const VERSION = '@STACKHIVE_WEB_VERSION@';
const FILES = [@STACKHIVE_WEB_FILES@];
const PREFIX = 'stackhive-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Straight from the server, past the HTTP cache, so that a new version never stores an old file.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(['./', ...FILES].map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page, with whatever query, opens the stored page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: request.mode === 'navigate' }))
      .then((stored) => stored || fetch(request)));
});
