// Screenshots of the browser edition after a first minute of play, on a desktop-sized page
// and phones': web-540x960.png, web-360x640.png and web-390x844.png (a tall page: the top bar
// on its top edge, the banner on its foot) in the folder given.
//   node screenshots.mjs BUILD_DIR OUT_DIR
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { firstMinute, load, openBrowser } from './web-test.mjs';
import { serve } from './serve.mjs';

const root = resolve(process.argv[2] || 'build-web');
const out = resolve(process.argv[3] || 'docs/screenshots');
const server = await serve(root);
mkdirSync(out, { recursive: true });
try {
  for (const [width, height] of [[540, 960], [360, 640], [390, 844]]) {
    const browser = await openBrowser({ viewport: { width, height }, deviceScaleFactor: 1 });
    try {
      const page = await browser.context.newPage();
      const problems = [];
      const firstFrame = await load(page, `http://127.0.0.1:${server.address().port}/`, problems);
      await firstMinute(page, () => {});
      await page.waitForTimeout(300);
      const file = join(out, `web-${width}x${height}.png`);
      await page.screenshot({ path: file });
      console.log(`${file} (first frame after ${firstFrame.toFixed(0)} ms)${problems.length ? ' ' + problems : ''}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
