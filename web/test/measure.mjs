// Figures of the browser edition for its notes (not part of make test-web): each page file's
// bytes raw, gzip and brotli; what a first visit transfers; the first frame of a first visit
// on loopback and on a 1.6 Mbps / 150 ms link (throttled through the DevTools protocol), each
// the median of RUNS fresh profiles; the main thread's time in each frame while drops merge,
// on both canvas paths (`?canvas=software`, `?canvas=webgl`) at 1x and 3x density, and the
// frames a still board asks for in two seconds (once the last merge's counters have run out).
//   node measure.mjs BUILD_DIR [SERVE_MODULE]
// SERVE_MODULE: the server to measure with (default ./serve.mjs), e.g. an older build's own.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { bricks, drop, firstMinute, mergingColumn, openBrowser, still, until } from './web-test.mjs';

const RUNS = 3;
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const PAGE_TYPES = ['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.png'];

const root = resolve(process.argv[2] || 'build-web');
const { serve } = await import(pathToFileURL(resolve(process.argv[3] || new URL('serve.mjs', import.meta.url).pathname)));

function sizes() {
  const rows = readdirSync(root).filter((name) => PAGE_TYPES.includes(extname(name)) && statSync(join(root, name)).isFile())
    .sort().map((name) => {
      const bytes = readFileSync(join(root, name));
      return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
               brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length };
    });
  return rows;
}

async function firstFrame(url, conditions) {
  // No worker: the first visit's own downloads, as a first visit on a phone makes them.
  const browser = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, serviceWorkers: 'block' });
  try {
    const page = await browser.context.newPage();
    const session = await browser.context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: false });
    if (conditions) await session.send('Network.emulateNetworkConditions', conditions);
    let transferred = 0;
    session.on('Network.loadingFinished', (event) => { transferred += event.encodedDataLength; });
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 120000, polling: 50 });
    return { ms: await page.evaluate(() => Module.firstFrameMs), transferred };
  } finally {
    await browser.close();
  }
}

const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const percentile = (values, p) => values.sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// Every frame callback's own time, kept by the page.
function timeFrames() {
  const request = window.requestAnimationFrame.bind(window);
  window.frameCosts = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.frameCosts.push(performance.now() - start);
  });
}

// Frames from each drop until it settles, over drops until MERGES of them have scored.
async function mergeFrames(url, path, density) {
  const MERGES = 4;
  const browser = await openBrowser({ viewport: { width: 540, height: 960 }, deviceScaleFactor: density });
  try {
    await browser.context.addInitScript(timeFrames);
    const page = await browser.context.newPage();
    await page.goto(`${url}?canvas=${path}`);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
    let state = await firstMinute(page, () => {});
    const costs = [];
    for (let merges = 0, turn = 0; merges < MERGES && turn < 40 && !state.flags.gameOver; ++turn) {
      const before = { frame: state.frame, bricks: bricks(state), score: state.score };
      await page.evaluate(() => { window.frameCosts.length = 0; });
      await drop(page, state, mergingColumn(state));
      state = await until(page, 'a drop to settle',
        (s) => s.frame > before.frame && still(s) && (bricks(s) !== before.bricks || s.score !== before.score), 20);
      if (state.score === before.score) continue;
      ++merges;
      costs.push(...await page.evaluate(() => window.frameCosts));
    }
    await until(page, 'the board at rest', still, 20);
    // The counters and glows of the last merge run out first.
    await page.waitForTimeout(1500);
    await page.evaluate(() => { window.frameCosts.length = 0; });
    await page.waitForTimeout(2000);
    const resting = await page.evaluate(() => window.frameCosts.length);
    return `${path} ${density}x: at rest ${resting} frames in 2 s; merging: median ${median(costs).toFixed(2)} ms, 90th percentile ${percentile(costs, 0.9).toFixed(2)} ms, ` +
      `max ${Math.max(...costs).toFixed(2)} ms over ${costs.length} frames of merging drops`;
  } finally {
    await browser.close();
  }
}

const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/`;
try {
  const rows = sizes();
  console.log('file | raw | gzip | brotli');
  for (const row of rows) console.log(`${row.name} | ${row.raw} | ${row.gzip} | ${row.brotli}`);
  for (const [name, conditions] of [['loopback', null], ['1.6 Mbps / 150 ms', SLOW]]) {
    const runs = [];
    for (let i = 0; i < RUNS; ++i) runs.push(await firstFrame(url, conditions));
    console.log(`first frame, ${name}: ${median(runs.map((r) => r.ms)).toFixed(0)} ms ` +
      `(runs ${runs.map((r) => r.ms.toFixed(0)).join(', ')}); transferred before it ${median(runs.map((r) => r.transferred))} bytes`);
  }
  for (const path of ['software', 'webgl']) for (const density of [1, 3]) console.log(await mergeFrames(url, path, density));
} finally {
  server.close();
}
