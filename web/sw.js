// Keeps the build for play without a network: every file of the page is
// cached at install, and each request goes to the network first (so a new
// build is seen at once) and to the cache only when the network fails. The
// online check is never answered from here: its answer is the network's.
"use strict";

const CACHE = "vroomtrail-build";
const FILES = [
  "./", "index.html", "page.js", "page-texts.js", "manifest.webmanifest", "vroomtrail-data.js", "vroomtrail.data",
  "vroomtrail.js", "vroomtrail.wasm", "icons/icon-192.png", "icons/icon-512.png",
];
const ONLINE_CHECK = "/connectivity";

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(FILES.map((f) => cache.add(new Request(f, { cache: "reload" })).catch(() => {})))
    ).then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  if (url.pathname === ONLINE_CHECK || url.pathname.endsWith(ONLINE_CHECK)) return;
  event.respondWith(
    fetch(event.request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy)).catch(() => {});
      }
      return response;
    }, () => caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || Response.error()))
  );
});
