// Starts the game on the page, once it is the page's turn to play:
//  - one tab plays: the game runs in the tab that holds the lock "tumblor-game" (Web Locks). A
//    second tab says the game is open in another one and offers to play here; then the first
//    tab writes its last save, stops and lets go, and the second starts from that save. (A
//    first tab that does not answer within a few seconds, frozen in the background, has the
//    lock taken from it; it stops as soon as it runs again.)
//  - a new version: a worker waiting at the start is taken before the game loads (one reload,
//    from the cache); one that arrives while playing shows a toast that restarts into it.
//  - the service worker is registered once the first frame shows, so that its install does
//    not compete with the game's own download (and finds the files in the browser's cache).
//  - the page's own texts speak the game's language: the running game hands their translations
//    over (tumblor_page_texts) at its first frame and before a notice shows; they are kept in
//    localStorage, so that a tab whose game has not loaded (a second one, the loading screen,
//    web/pre.js's failure) shows them too, in the language of the last start. Before any game
//    has run, they are English.
(function () {
  var LOCK = 'tumblor-game';
  var notice = document.getElementById('notice');
  var loading = document.getElementById('loading');
  var channel = 'BroadcastChannel' in window ? new BroadcastChannel('tumblor') : null;
  var letGo = null;
  var stopped = false;

  var TEXTS = 'tumblor-page-texts';

  function keepTexts() {
    if (!Module.calledRun || stopped) return;
    try { localStorage.setItem(TEXTS, Module.ccall('tumblor_page_texts', 'string', [], [])); } catch (e) {}
  }

  function kept() {
    try { return JSON.parse(localStorage.getItem(TEXTS)) || {}; } catch (e) { return {}; }
  }

  // `english` in the kept language; `element` takes its language and direction.
  Module.pageText = function (english, element) {
    var page = kept();
    element.lang = (page.lang || 'en').replace('_', '-');
    element.dir = page.rtl ? 'rtl' : 'ltr';
    return (page.texts || {})[english] || english;
  };

  function show(text, action, onAction) {
    keepTexts();
    notice.querySelector('p').textContent = Module.pageText(text, notice);
    var button = notice.querySelector('button');
    button.textContent = Module.pageText(action, notice);
    button.onclick = onAction;
    notice.hidden = false;
    button.focus();
  }

  function startGame() {
    var script = document.createElement('script');
    script.src = 'tumblor.js';
    document.body.appendChild(script);
  }

  // Resolves once no write of the settings folder is under way (at most a few seconds).
  function saved() {
    var deadline = performance.now() + 3000;
    return new Promise(function (resolve) {
      (function check() {
        if (!Module.tumblorWriting || !Module.tumblorWriting() || performance.now() > deadline) resolve();
        else setTimeout(check, 10);
      })();
    });
  }

  // This tab stops playing: nothing more is drawn or written.
  function stop(text) {
    stopped = true;
    Module.tumblorSyncFiles = function () {};
    if (Module.calledRun) Module.ccall('tumblor_stop', null, [], []);
    show(text, 'Play here', function () { location.reload(); });
  }

  function handOver() {
    if (!letGo || stopped) return;
    if (Module.tumblorSyncFiles) Module.tumblorSyncFiles();
    saved().then(function () {
      stop('tumblor is now played in another tab.');
      letGo();
    });
  }

  function playHere() {
    notice.hidden = true;
    loading.style.visibility = '';
    if (channel) channel.postMessage('take');
    var taken = false;
    navigator.locks.request(LOCK, function () {
      taken = true;
      return hold();
    });
    // A holder that never answers (a frozen tab) loses the lock.
    setTimeout(function () {
      if (!taken) navigator.locks.request(LOCK, { steal: true }, hold);
    }, 5000);
  }

  // Keeps the lock until this tab hands the game over; starts the game.
  function hold() {
    startGame();
    return new Promise(function (resolve) { letGo = resolve; }).then(function () { letGo = null; });
  }

  function takeTurn() {
    if (!navigator.locks) return startGame();
    if (channel) channel.onmessage = function (event) { if (event.data === 'take') handOver(); };
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold().catch(function () {});
      // Nothing loads meanwhile: the loading bar would only stand still.
      loading.style.visibility = 'hidden';
      show('tumblor is open in another tab.', 'Play here', playHere);
      return null;
    }).catch(function () {
      // The lock was taken from this tab while it could not answer.
      if (!stopped) stop('tumblor is now played in another tab.');
    });
  }

  function offerNewVersion(registration) {
    if (!registration.waiting || !navigator.serviceWorker.controller || stopped) return;
    show('A new version of tumblor is ready.', 'Restart', function () {
      notice.hidden = true;
      if (Module.tumblorSyncFiles) Module.tumblorSyncFiles();
      saved().then(function () {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
        registration.waiting.postMessage('activate');
      });
    });
  }

  function register() {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      offerNewVersion(registration);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') offerNewVersion(registration);
        });
      });
    }).catch(function (error) { console.warn('tumblor: no offline copy', error); });
  }

  // Seen before SDL's own listener on the canvas, which takes it for a finger's lift.
  window.addEventListener('touchcancel', function () {
    if (Module.calledRun && !stopped) Module.ccall('tumblor_cancel_press', null, [], []);
  }, true);

  var status = document.getElementById('status');
  status.textContent = Module.pageText('Loading\u2026', loading);

  var workers = 'serviceWorker' in navigator && location.protocol !== 'file:' ? navigator.serviceWorker : null;
  Module.onFirstFrame = function () {
    keepTexts();
    if (workers) register();
  };
  if (!workers) return takeTurn();
  // A version that waited for this start is taken now, before anything of the game loads.
  workers.getRegistration().then(function (registration) {
    if (!registration || !registration.waiting || !workers.controller) return takeTurn();
    workers.addEventListener('controllerchange', function () { location.reload(); });
    registration.waiting.postMessage('activate');
    // Never held back by a version that does not come: after a second, this one plays.
    setTimeout(takeTurn, 1000);
  }, takeTurn);
})();
