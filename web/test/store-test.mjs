// A browser player's store from before the journal, carried over: a settings store written by
// the SQLite store (the native build's headless driver) is put into the page's IndexedDB as the
// browser's SQLite left it, and the page starts with its values, writes its journal in its
// place with the first save (no SQLite file or side file left), and reads them again from the
// journal after a reload. Exits non-zero at the first step that fails.
//   node store-test.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';
import { dump, load, openBrowser } from './web-test.mjs';

const root = resolve(process.argv[2] || 'build-web');
const native = resolve(process.argv[3] || 'build');
const STORE = '/data/settings.db';
const JOURNAL_HEADER = 'tumblor-store 1\n';
const KEPT = { StoreTestText: 'kept from SQLite', StoreTestNumber: 4321 };
const STEP_MS = 20000;
const step = (name) => console.log(`store test: ${name}`);

function sqliteStore() {
  const dir = mkdtempSync(join(tmpdir(), 'tumblor-store-'));
  try {
    const script = Object.entries(KEPT)
      .map(([key, value]) => `set ${key} ${typeof value === 'number' ? 'int' : 'string'} ${value}`).join('\n') + '\nquit\n';
    execFileSync(join(native, 'tumblor'), ['--headless', '--script', '-', '--data-dir', dir], { input: script, stdio: ['pipe', 'ignore', 'inherit'] });
    const bytes = readFileSync(join(dir, 'settings.db'));
    if (!bytes.subarray(0, 15).equals(Buffer.from('SQLite format 3'))) throw new Error('the driver wrote no SQLite store');
    // Marked as a rollback-journal file, as the browser's SQLite (built without a write-ahead
    // log) wrote and read it; the desktop's file has no log left once its session ended.
    bytes[18] = 1;
    bytes[19] = 1;
    return bytes;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The files of /data in the page's IndexedDB (emscripten's IDBFS: one record a path), or, with
// `replace`, the store's records replaced by the one given (its rollback journal beside it, as
// the browser's SQLite left it: a zeroed header).
function storedFiles(page, replace) {
  return page.evaluate(([store, replace]) => new Promise((done, fail) => {
    const opened = indexedDB.open('/data');
    opened.onerror = () => fail(opened.error);
    opened.onsuccess = () => {
      const transaction = opened.result.transaction(['FILE_DATA'], 'readwrite');
      const files = transaction.objectStore('FILE_DATA');
      const found = {};
      if (replace) {
        files.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(replace) }, store);
        files.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(512) }, `${store}-journal`);
      }
      files.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        const contents = cursor.value.contents;
        if (contents) found[cursor.key] = String.fromCharCode(...contents.subarray(0, 16));
        cursor.continue();
      };
      transaction.oncomplete = () => { opened.result.close(); done(found); };
      transaction.onerror = () => fail(transaction.error);
    };
  }), [STORE, replace ? [...replace] : null]);
}

const keptIn = (state) => Object.entries(KEPT).every(([key, value]) => state.settings[key] === value);

async function main() {
  const database = sqliteStore();
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await openBrowser();
  const problems = [];
  try {
    // A first start makes the page's IndexedDB; the store is then replaced from a page of the
    // same origin where the game does not run (it would save over it).
    let page = await browser.context.newPage();
    await load(page, url, problems);
    await page.close();
    const other = await browser.context.newPage();
    await other.goto(`${url}manifest.webmanifest`);
    await storedFiles(other, database);
    await other.close();
    step(`an SQLite store of ${database.length} bytes put in IndexedDB`);

    page = await browser.context.newPage();
    await load(page, url, problems);
    const state = await dump(page);
    if (!keptIn(state)) throw new Error(`the SQLite store's values were not read: ${JSON.stringify(state.settings)}`);
    // The store holds none of the keys a first start writes, so the page saves at once.
    const deadline = Date.now() + STEP_MS;
    while ((await storedFiles(page))[STORE] !== JOURNAL_HEADER) {
      if (Date.now() > deadline) throw new Error('the store in IndexedDB is still the SQLite file');
      await page.waitForTimeout(100);
    }
    const files = await storedFiles(page);
    const left = Object.keys(files).filter((path) => path.startsWith(STORE) && path !== STORE);
    if (left.length) throw new Error(`left beside the journal: ${left.join(', ')}`);
    step(`read at the start, and written as the journal with the first save (${Object.keys(files).join(', ')})`);

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: STEP_MS });
    const again = await dump(page);
    if (!keptIn(again)) throw new Error(`after a reload the values are gone: ${JSON.stringify(again.settings)}`);
    if (problems.length) throw new Error(problems.join('\n'));
    step('read from the journal after a reload');
  } finally {
    await browser.close();
    server.close();
  }
  step('passed');
}

main().catch((error) => {
  console.error(`store test failed: ${error.message}`);
  process.exit(1);
});
