// Every button a thumb meets is at least 44 CSS px on a side, on phone pages held upright: a
// fresh start in a page of each size walks the screens (the daily reward and its pop-up, the
// board, the tools' overlay, the menu and the dialogs it opens, the start form) by clicks, and
// on each the active buttons' rects the game dumps are measured on the page.
//   node tap-targets.mjs BUILD_DIR
import { resolve } from 'node:path';
import { click, dump, load, openBrowser, still, until } from './web-test.mjs';
import { serve } from './serve.mjs';

export const THUMB_PX = 44;
export const PAGES = [[360, 640], [390, 844]];
// A dialog's arrival animation is over within this.
const SETTLE_MS = 700;

// The active buttons narrower or shorter than `least` CSS px on the page, as "name w x h".
export async function tooSmall(page, least = THUMB_PX) {
  const { rects } = await dump(page);
  const small = [];
  for (const [name, r] of Object.entries(rects)) {
    const [[x0, y0], [x1, y1]] = await page.evaluate((rect) => [Module.pagePoint(rect.x, rect.y),
      Module.pagePoint(rect.x + rect.width, rect.y + rect.height)], r);
    const width = Math.abs(x1 - x0), height = Math.abs(y1 - y0);
    if (Math.min(width, height) < least) small.push(`${name} ${width.toFixed(1)} x ${height.toFixed(1)}`);
  }
  return small;
}

// The screens in the order a player's clicks reach them; `visit(name)` runs on each.
export async function walkScreens(page, visit) {
  const settle = () => page.waitForTimeout(SETTLE_MS);
  await until(page, 'the daily reward', (s) => s.active.includes('Claim'));
  await settle();
  await visit('daily reward');
  await click(page, 'RewardScreen/Card/Claim');
  await until(page, 'the collect pop-up', (s) => s.active.includes('Collect'));
  await settle();
  await visit('collect pop-up');
  await click(page, 'Collect');
  await until(page, 'the board', (s) => s.aiming && !s.active.includes('RewardScreen') && still(s));
  await settle();
  await visit('board');
  await click(page, 'HammerButton');
  await settle();
  await visit("the hammer's overlay");
  await click(page, 'PowerClose');
  await click(page, 'Menu');
  await settle();
  await visit('menu');
  for (const [entry, close] of [['DailyQuest', 'Close'], ['DailyReward', 'Close'], ['Record', 'Close'],
    ['Leaderboard', 'Close'], ['Spin', 'Close'], ['Star', 'LATER'], ['Themes', 'ThemesClose']]) {
    await click(page, entry);
    await settle();
    await visit(entry);
    await click(page, close);
    await settle();
  }
  await click(page, 'Replay');
  await settle();
  await visit('new game?');
  await click(page, 'YES');
  await settle();
  await visit('start form');
}

async function main() {
  const root = resolve(process.argv[2] || 'build-web');
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const failures = [];
  try {
    for (const [width, height] of PAGES) {
      const browser = await openBrowser({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true });
      try {
        const page = await browser.context.newPage();
        const problems = [];
        await load(page, url, problems);
        let screens = 0;
        await walkScreens(page, async (screen) => {
          ++screens;
          for (const small of await tooSmall(page)) failures.push(`${width}x${height}, ${screen}: ${small} px`);
        });
        failures.push(...problems);
        console.log(`tap targets: ${screens} screens at ${width}x${height} measured`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  if (failures.length) throw new Error(`buttons under ${THUMB_PX} CSS px:\n${failures.join('\n')}`);
  console.log(`tap targets: every button at least ${THUMB_PX} CSS px on a side`);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((error) => {
    console.error(`tap-target test failed: ${error.message}`);
    process.exit(1);
  });
}
