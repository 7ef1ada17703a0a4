// The last step of `make web`, over the build folder:
//  - the service worker learns the build's version (a hash of every file the page is made of)
//    and the list of those files: a new build is a new worker, which keeps a cache of its own;
//  - every page file but the PNGs (compressed already) gets its brotli and gzip copies
//    beside it, at the strongest settings, for servers that send them as they are.
//   node web/finish.mjs BUILD_DIR
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const PAGE_TYPES = ['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.png'];
const COMPRESSED_ALREADY = ['.png'];
const WORKER = 'sw.js';

const root = process.argv[2] || 'build-web';
const pageFiles = readdirSync(root).filter((name) => PAGE_TYPES.includes(extname(name))).sort();

// The worker as copied from web/sw.js: its first line is where the build is named.
const worker = readFileSync(join(root, WORKER), 'utf8').replace(/^var BUILD = .*\n/, '');
const cached = pageFiles.filter((name) => name !== WORKER);
const hash = createHash('sha256');
for (const name of cached) hash.update(name).update('\0').update(readFileSync(join(root, name)));
const build = { version: hash.digest('hex').slice(0, 16), files: ['./', ...cached] };
writeFileSync(join(root, WORKER), `var BUILD = ${JSON.stringify(build)};\n${worker}`);

for (const name of pageFiles) {
  const path = join(root, name);
  rmSync(`${path}.br`, { force: true });
  rmSync(`${path}.gz`, { force: true });
  if (COMPRESSED_ALREADY.includes(extname(name))) continue;
  const bytes = readFileSync(path);
  writeFileSync(`${path}.br`, brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS } }));
  writeFileSync(`${path}.gz`, gzipSync(bytes, { level: 9 }));
}
console.log(`web build ${build.version}: ${pageFiles.length} files, brotli and gzip copies beside them`);
