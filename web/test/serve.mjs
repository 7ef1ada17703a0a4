// A static server for the browser edition on 127.0.0.1 (port 0: any free port). Used by
// `make web-serve` and by the browser test.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    // Nothing outside the build folder, whatever the request's path says.
    if (!file.startsWith(normalize(root) + sep)) return response.writeHead(403).end();
    let size;
    try { size = statSync(file).size; } catch { return response.writeHead(404).end(); }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Content-Length': size,
                              'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split(sep).pop())) {
  const root = process.argv[2] || 'build-web';
  const server = await serve(join(process.cwd(), root), Number(process.argv[3] || 8080));
  console.log(`tumblor: http://127.0.0.1:${server.address().port}/ (serving ${root}; Ctrl-C to stop)`);
}
