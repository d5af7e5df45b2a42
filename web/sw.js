// The page's service worker: the game plays offline, and a new build takes
// over whole, never mixed with the last one.
//
// Each build's worker names its cache after the build and fills it with that
// build's page and every versioned file at install; when it takes over it
// deletes every other build's cache. The page is asked of the network first
// (a new build shows at the next launch) and answered from the cache when
// the network is away. The versioned files never change under their names,
// so they come from the cache first. A page and its files always come from
// one build: the cached page is the one that names the cached files, and a
// page fresh from the network names files that this cache does not hold, so
// they are fetched from the network as well.
'use strict';

const kBuild = '{{BUILD}}';
const kCache = `tapcrawl-${kBuild}`;
// Relative to the worker's folder; './' is the page.
const kFiles = {{FILES}};
// How long a navigation waits for the network before the cached page is used.
const kNetworkWaitMs = 4000;

const scope = new URL('./', self.location).href;
const pageUrl = scope;
const pageUrls = new Set([pageUrl, new URL('index.html', scope).href]);
const fileUrls = new Set(kFiles.filter((file) => file !== './').map((file) => new URL(file, scope).href));

// The page of this build: a page fetched while the server already has a
// newer build would name files this cache does not hold, so it is refused
// and the install fails; the newer build's worker installs instead.
async function fetchOwnPage() {
  const response = await fetch(pageUrl, { cache: 'no-cache' });
  const text = await response.text();
  if (!response.ok || !text.includes(`<meta name="tapcrawl-build" content="${kBuild}">`)) {
    throw new Error(`the page at ${pageUrl} is not build ${kBuild}`);
  }
  return new Response(text, { headers: { 'Content-Type': 'text/html; charset=utf-8' } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const page = await fetchOwnPage();
    // A versioned file never changes under its name, so whatever copy the
    // browser already holds will do, fresh or not: the page has just
    // downloaded most of them, whatever cache headers its server sends.
    await cache.addAll(kFiles.filter((file) => file !== './').map((file) => new Request(file, { cache: 'force-cache' })));
    await cache.put(pageUrl, page);
    // Take over without waiting for every tab to close: a page loads all of
    // its files at start-up, so a running page needs nothing more from the
    // cache that the new worker deletes.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tapcrawl-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page under either of its addresses, with any query (?server=...).
const isPage = (url) => pageUrls.has(url.origin + url.pathname);

// The network's page, unless it fails, answers an error or keeps the player
// waiting; then this build's cached page.
async function networkFirst(request) {
  const cached = () => caches.open(kCache).then((cache) => cache.match(pageUrl));
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('the network is slow')), kNetworkWaitMs)),
    ]);
    if (response.ok) return response;
    return (await cached()) ?? response;
  } catch (error) {
    const page = await cached();
    if (page) return page;
    throw error;
  }
}

async function cacheFirst(request) {
  const cache = await caches.open(kCache);
  return (await cache.match(request)) ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (request.mode === 'navigate' && isPage(url)) {
    event.respondWith(networkFirst(request));
  } else if (fileUrls.has(url.href)) {
    event.respondWith(cacheFirst(request));
  }
  // Anything else (the service's requests) goes to the network as usual.
});
