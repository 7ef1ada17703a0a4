// Keeps the game's files for offline play and fast starts: cache first, one cache a build.
// `make web` (web/finish.mjs) puts the build's version and its files on the line above this
// one: a new build is a new worker, which the browser finds when it checks this file (at each
// start, in the background). Its install fills the new version's cache while the old one keeps
// serving; it is taken at the next start (web/page.js asks it to), or with the page's "new
// version" toast. A request is answered from the cache at once, so a slow or stalled link
// never holds the game back; what the cache lacks goes to the network.
// The page registers the worker once its first frame shows, so the install finds the files the
// page downloaded in the browser's own cache: it asks the server only whether they changed.
var CACHE = 'tumblor-' + BUILD.version;
// The icons are only for the home screen: kept the first time they are asked for.
var INSTALLED = BUILD.files.filter(function (file) { return !/\.png$/.test(file); });

function known(request) {
  var url = new URL(request.url);
  var path = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  return url.origin === location.origin && BUILD.files.indexOf(path || './') >= 0;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(INSTALLED.map(function (file) {
      // Revalidated: a file the page has just downloaded costs a 304.
      var request = new Request(file, { cache: 'no-cache' });
      return fetch(request).then(function (response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return cache.put(file, response);
      });
    }));
  }).then(function () {
    // The first version takes over at once; a later one waits for the next start.
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== CACHE && /^tumblor/.test(name); })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || !known(request)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (cached) {
      if (cached) return cached;
      return fetch(request).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
