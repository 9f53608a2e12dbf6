// Keeps the whole game in the browser's cache, so it opens and plays offline after the first
// visit. make_site.py fills in the file list and a version that changes with any file. A new
// version replaces the old one: the cache holds one build. Its files named by their content
// (?v=HASH) are taken from what the page has just downloaded (boot.js keeps it in
// "slotgame-fetched") or else from the browser's HTTP cache: the same name is the same bytes, so
// a first visit downloads each file once. Every other file (a few small ones) is fetched from the
// server past that cache (a day-old copy there is never taken for the new build). The page that
// runs keeps its build; the next start is the new one.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = `slotgame-${VERSION}`;
const FETCHED_CACHE = "slotgame-fetched";  // the page's own downloads (boot.js)
const HASHED = /[?&]v=[0-9a-f]+$/;
// The sounds of the format the page plays (its registration says which).
const AUDIO = new URL(self.location).searchParams.get("audio") === "mp3" ? "mp3" : "ogg";

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const fetched = (await caches.has(FETCHED_CACHE)) ? await caches.open(FETCHED_CACHE) : null;
    const files = [...FILES.common, ...FILES[AUDIO]];
    const kept = await Promise.all(files.map(file => (fetched && HASHED.test(file) ? fetched.match(file, { ignoreVary: true }) : undefined)));
    await Promise.all(files.map((file, i) => kept[i] && cache.put(file, kept[i])));
    await cache.addAll(files.filter((_, i) => !kept[i]).map(file => new Request(file, { cache: HASHED.test(file) ? "default" : "reload" })));
    await caches.delete(FETCHED_CACHE);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil(
    caches.keys()
      .then(names => Promise.all(names.filter(n => n.startsWith("slotgame-") && n !== CACHE).map(n => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the page's address with any query is the page);
// anything else goes to the network. Looked up by name, never opened: a request this worker
// still answers after a newer build has taken over and deleted its cache must not create the
// cache again (an empty old build's cache that would stay for good).
self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { cacheName: CACHE, ignoreSearch: event.request.mode === "navigate" })
      .then(hit => hit || fetch(event.request)));
});
