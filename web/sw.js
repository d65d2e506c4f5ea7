// Keeps the page's files for playing with no network. scripts/web.sh fills in the build's
// version (a digest of the files) and their list; a new build is a new worker, whose cache
// replaces the old one whole, so the page never mixes files of two builds.
'use strict';
const kVersion = '@EMBER_VERSION@';
const kFiles = @EMBER_FILES@;
const kCache = `emberclash-${kVersion}`;

self.addEventListener('install', (event) => {
  // Each file checked with the server first ('no-cache'): the page's first load has just
  // fetched them, so the answer is a short "not modified", and never a file an older build left.
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('emberclash-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files answer first (the game's files are large and one build's belong together);
// anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((kept) => kept || fetch(request)));
});
