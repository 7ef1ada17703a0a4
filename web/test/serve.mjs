// A static server for the browser edition on 127.0.0.1 (port 0: any free port). Used by
// `make web-serve` and by the browser tests. It sends what any host of the page must: each
// file's type, its pre-compressed copy (`.br`, else `.gz`, beside it) where the browser takes
// that encoding, and a validator (an ETag of the bytes sent) with `no-cache`, so that a
// browser that has the file asks and gets a bodiless 304 while it is unchanged.
// `server.stalled = true` makes it take requests and never answer (a link that hangs);
// `server.sent` lists what it answered: { path, status, encoding, bytes } (bytes of the body).
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
// Preferred first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The bytes of a file and their tag, read again only when the file changes.
const files = new Map();
function read(file) {
  const stat = statSync(file, { throwIfNoEntry: false });
  if (!stat || !stat.isFile()) return null;
  const known = files.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known;
  const bytes = readFileSync(file);
  const entry = { mtimeMs: stat.mtimeMs, size: stat.size, bytes,
                  etag: `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"` };
  files.set(file, entry);
  return entry;
}

function accepts(request, encoding) {
  return (request.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, q] = part.trim().split(';q=');
    return name === encoding && (q === undefined || Number(q) > 0);
  });
}

export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    if (server.stalled) return;
    const answer = response.writeHead.bind(response);
    response.writeHead = (status, headers) => {
      server.sent.push({ path: request.url, status, encoding: headers?.['Content-Encoding'] || null,
                         bytes: request.method === 'HEAD' ? 0 : Number(headers?.['Content-Length'] || 0) });
      return answer(status, headers);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    let path;
    try { path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname); } catch { return response.writeHead(400).end(); }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Nothing outside the build folder, whatever the request's path says.
    if (!file.startsWith(normalize(root) + sep)) return response.writeHead(403).end();
    const plain = read(file);
    if (!plain) return response.writeHead(404).end();
    let sent = plain, encoding = null;
    for (const [name, suffix] of ENCODINGS) {
      const packed = accepts(request, name) && read(file + suffix);
      if (packed) { sent = packed; encoding = name; break; }
    }
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      ETag: sent.etag, Vary: 'Accept-Encoding', 'X-Content-Type-Options': 'nosniff' };
    if (encoding) headers['Content-Encoding'] = encoding;
    if ((request.headers['if-none-match'] || '').split(/,\s*/).includes(sent.etag)) return response.writeHead(304, headers).end();
    headers['Content-Length'] = sent.size;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : sent.bytes);
  });
  server.sent = [];
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split(sep).pop())) {
  const root = process.argv[2] || 'build-web';
  const server = await serve(join(process.cwd(), root), Number(process.argv[3] || 8080));
  console.log(`tumblor: http://127.0.0.1:${server.address().port}/ (serving ${root}; Ctrl-C to stop)`);
}
