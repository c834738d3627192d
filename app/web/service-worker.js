// Keeps the site for play without a network. Every request goes to the
// network first, so that a visit with one always gets the newest version
// (and keeps it); without one, the kept copy answers.
"use strict";

const Kept = "tessaro-site";
const Site = [
  "./", "index.html", "tessaro.js", "tessaro.wasm", "tessaro.data", "manifest.webmanifest",
  "icon-64.png", "icon-192.png", "icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(Kept).then((cache) => cache.addAll(Site)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // A tournament service's answers are never kept: a leaderboard must be today's.
  if (url.pathname.includes("/v1/")) return;
  event.respondWith((async () => {
    const cache = await caches.open(Kept);
    try {
      const answer = await fetch(request);
      if (answer.ok) await cache.put(request, answer.clone());
      return answer;
    } catch (offline) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw offline;
    }
  })());
});
