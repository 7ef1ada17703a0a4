// Figures of the browser edition for its notes (not part of make test-web): each page file's
// bytes raw, gzip and brotli; what a first visit transfers; the first frame of a first visit
// on loopback and on a 1.6 Mbps / 150 ms link (throttled through the DevTools protocol), each
// the median of RUNS fresh profiles.
//   node measure.mjs BUILD_DIR [SERVE_MODULE]
// SERVE_MODULE: the server to measure with (default ./serve.mjs), e.g. an older build's own.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { openBrowser } from './web-test.mjs';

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
  const browser = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 });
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
} finally {
  server.close();
}
