// Keeps the whole game in the browser's cache, so it opens and plays offline after the first
// visit. make_site.py fills in the file list and a version that changes with any file; a new
// version is fetched whole, then replaces the old one.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = `slotgame-${VERSION}`;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(
    caches.keys()
      .then(names => Promise.all(names.filter(n => n.startsWith("slotgame-") && n !== CACHE).map(n => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the page's address with any query is the page);
// anything else goes to the network.
self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then(cache => cache.match(event.request, { ignoreSearch: event.request.mode === "navigate" }))
      .then(hit => hit || fetch(event.request)));
});
