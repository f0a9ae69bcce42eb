// Keeps the game playable without a network. A first visit's files cross the network once: the worker
// stores the copies the page has just fetched (from the browser's own cache, since every one of them has
// its version in its address) rather than fetching them again, and later visits are served from that
// store. The build writes its files and the page's digest below: a new build brings a new store, and the
// old one is dropped once the new one is complete.
'use strict';

const PAGE_DIGEST = '@STACKHIVE_WEB_PAGE_DIGEST@';
const CACHE = 'stackhive-@STACKHIVE_WEB_VERSION@';
const PREFIX = 'stackhive-';
const PAGE = './';
// What playing needs, stored at once; and files kept only once something fetches them.
const FILES = [@STACKHIVE_WEB_FILES@];
const LATER = [@STACKHIVE_WEB_LATER_FILES@];
const later = new Set(LATER.map((file) => new URL(file, self.location).href));

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
const digest = async (response) => hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));

// The browser's cached copy when it has one, else the network's. The page's copy in that cache may be an
// older build's (it is never kept without asking the server again); then the server is asked.
async function fetchOnce(file) {
  let response = await fetch(file, { cache: 'force-cache' });
  if (file === PAGE && (!response.ok || (await digest(response)) !== PAGE_DIGEST)) {
    response = await fetch(file, { cache: 'no-cache' });
    if (response.ok && (await digest(response)) !== PAGE_DIGEST) throw new Error('the server has another build');
  }
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all([PAGE, ...FILES].map(async (file) => cache.put(file, await fetchOnce(file))));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page, with whatever query, opens the stored page.
  const navigate = request.mode === 'navigate';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const stored = await cache.match(navigate ? PAGE : request, { ignoreSearch: navigate });
    if (stored) return stored;
    const response = await fetch(request);
    if (response.ok && later.has(request.url)) await cache.put(request, response.clone());
    return response;
  })());
});
