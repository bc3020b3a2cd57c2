// The site kept in the browser, so that a page loaded once plays offline.
// The build writes in the version, a hash of the site's files, and their
// list: a new version is a new cache, and the one before goes when it takes
// over, at once: the program and its data are loaded whole at the start, so
// a page already playing needs nothing more of its own version.
const FILES = [@KESTROVANE_SITE_FILES@];
// Other sites of the same origin keep caches of their own.
const OURS = 'kestrovane ' + self.registration.scope + ' ';
const CACHE = OURS + '@KESTROVANE_SITE_VERSION@';
const PAGE = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((name) => new Request(name, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(OURS) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // The address's query is the game's command line: every address of the
  // page is the one page.
  const url = new URL(request.url);
  url.search = '';
  const page = url.href === PAGE || url.href === self.registration.scope;
  event.respondWith(caches.match(page ? PAGE : request, {cacheName: CACHE})
    .then((kept) => kept || fetch(request)));
});
