// The settings folder /data in the page's IndexedDB (the store emscripten's IDBFS keeps, one
// record a path): read before main, and written back each time the game has saved.
//
// No move may be lost to a quick close, so a write never waits for another: each one is a
// single IndexedDB transaction opened at once, in the same turn of the page, with every file
// that differs from what the last write put. IndexedDB runs transactions on one store in the
// order they were opened, so the newest files always land last, whether a write is asked for
// by a save, by `visibilitychange` or by `pagehide`. A write that fails is retried with the
// next one (what it carried counts as not stored).
// After the first game over, the page asks the browser to keep its storage for good
// (navigator.storage.persist()): a best score is worth more than a cache.
(function () {
  var FOLDER = '/data';
  var STORE = 'FILE_DATA';
  var mount = null;
  // What IndexedDB holds, as far as this page knows: path -> { mode, bytes } (bytes for files).
  var stored = {};
  var writing = 0;
  var persistAsked = false;

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Every entry of the folder as IDBFS stores it, and its bytes for the comparison.
  function localEntries() {
    var entries = {};
    IDBFS.getLocalSet(mount, function (error, local) {
      if (error) throw error;
      Object.keys(local.entries).forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (failure, entry) {
          if (!failure) entries[path] = entry;
        });
      });
    });
    return entries;
  }

  function remember(entries) {
    Object.keys(entries).forEach(function (path) {
      var contents = entries[path].contents;
      stored[path] = { mode: entries[path].mode, bytes: contents && contents.slice() };
    });
  }

  function changed(entry, known) {
    return !known || known.mode !== entry.mode || (entry.contents && !sameBytes(entry.contents, known.bytes));
  }

  function askToPersist() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    var state = Module.dump();
    if (!state || !state.flags || !state.flags.gameOver) return;
    persistAsked = true;
    navigator.storage.persist().then(function (granted) { Module.storagePersisted = granted; });
  }

  Module.tumblorSyncFiles = function () {
    var db = mount && IDBFS.dbs[FOLDER];
    if (!db) return;
    var entries = localEntries();
    var transaction = db.transaction([STORE], 'readwrite');
    var files = transaction.objectStore(STORE);
    var carried = [];
    Object.keys(entries).forEach(function (path) {
      if (!changed(entries[path], stored[path])) return;
      files.put(entries[path], path);
      carried.push(path);
    });
    Object.keys(stored).forEach(function (path) {
      if (entries[path]) return;
      files.delete(path);
      carried.push(path);
    });
    carried.forEach(function (path) {
      if (entries[path]) remember({ [path]: entries[path] });
      else delete stored[path];
    });
    ++writing;
    transaction.oncomplete = function () {
      --writing;
      Module.lastSync = performance.now();
    };
    transaction.onabort = function () {
      --writing;
      console.warn('tumblor: progress not written to IndexedDB', transaction.error);
      // Written again by the next write: a deleted path is put back as unknown to be deleted again.
      carried.forEach(function (path) { stored[path] = { mode: -1 }; });
    };
    // Sent now rather than at the end of this task: the page may be gone by then.
    if (transaction.commit) transaction.commit();
    askToPersist();
  };
  // Whether a write is under way (tests wait for none before a reload they mean to survive).
  Module.tumblorWriting = function () { return writing > 0; };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.tumblorSyncFiles();
  });
  window.addEventListener('pagehide', function () { Module.tumblorSyncFiles(); });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(FOLDER);
    mount = FS.mount(IDBFS, {}, FOLDER).mount;
    addRunDependency('tumblor-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('tumblor: stored progress not read from IndexedDB', error);
      remember(localEntries());
      removeRunDependency('tumblor-data');
    });
  });
})();
