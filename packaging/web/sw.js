// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the program's files after the first visit, so that it opens again without a network.
// pack.sh puts in the list of files and a name for this set of them, made from their contents,
// so that a new version of the folder replaces the files kept of the old one.
'use strict';

const filesKept = 'centroid-@FILES_HASH@';
const files = [@FILES@];

// Each file checked with the server: the browser's own cache may still hold the old version's
// files as fresh, which would then be kept under the new version's name. A file the browser has
// just fetched comes back "not modified", so that it does not cross the network twice.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(filesKept)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })))));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('centroid-') && name !== filesKept)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first; what is not kept comes from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(filesKept)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});
