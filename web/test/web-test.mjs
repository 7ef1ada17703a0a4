// The browser edition in a real browser: Debian's chromium, headless, driven over its
// remote-debugging protocol (playwright-core, with no browser of its own). A player's first
// minute: the page loads without a console error, its icons are served, a click claims the
// daily reward and one collects it, three drops land (and more, until a merge scores), a screenshot of
// the board is written, a reload keeps the coins, the best score and the board in progress, and
// offline the page still starts from the service worker's copy. Game records made by the
// desktop build (one a line in RECORDS), and spoilt copies of a few, replay in the page to the
// same verdict line as the desktop's `tumblor --verify` (DESKTOP_TUMBLOR) prints. Exits non-zero
// at the first step that fails.
//   node web-test.mjs BUILD_DIR SCREENSHOT_DIR [RECORDS DESKTOP_TUMBLOR]
// The browser is found on PATH (chromium), or named by TUMBLOR_CHROMIUM. It resolves no
// names, and reaches nothing but the page's server on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(process.argv[2] || 'build-web');
const shots = resolve(process.argv[3] || root);
const records = process.argv[4] && resolve(process.argv[4]);
const desktop = process.argv[5] && resolve(process.argv[5]);
const STEP_MS = 20000;

function browserPath() {
  if (process.env.TUMBLOR_CHROMIUM) return process.env.TUMBLOR_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (set TUMBLOR_CHROMIUM)');
  }
}

// As root chromium starts only without its sandbox; for anyone else it keeps it.
const asRoot = process.getuid?.() === 0;
const ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];

// A fresh profile, removed on close. `page`: the viewport and the pixel density.
export async function openBrowser(page = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }) {
  const profile = mkdtempSync(join(tmpdir(), 'tumblor-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath(), headless: true, chromiumSandbox: !asRoot, args: ARGS, ...page,
  });
  return { context, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

// Loads the page and waits for the game's first frame; console errors and page errors are kept.
export async function load(page, url, problems) {
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console error: ${message.text()}`); });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: STEP_MS });
  return page.evaluate(() => Module.firstFrameMs);
}

export const dump = (page) => page.evaluate(() => Module.dump());

export async function until(page, what, test, pollMs = 100) {
  const deadline = Date.now() + STEP_MS;
  for (;;) {
    const state = await dump(page);
    if (test(state)) return state;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(pollMs);
  }
}

// A player's click on the named object, once it is shown.
export async function click(page, name) {
  let point = null;
  const deadline = Date.now() + STEP_MS;
  while (!(point = await page.evaluate((path) => Module.locate(path), name))) {
    if (Date.now() > deadline) throw new Error(`${name} never showed`);
    await page.waitForTimeout(100);
  }
  await page.mouse.click(point[0], point[1]);
}

export const bricks = (state) => state.board.flat().filter((n) => n > 0).length;
// Nothing moving, nothing waiting: the next drop is taken.
export const still = (state) => !state.flags.isAnimating && !state.flags.isFalling && !state.flags.isWaitAnim;

// The column where the aimed brick lands on or beside its equal, else the lowest column.
export function mergingColumn(state) {
  const number = state.aiming.number;
  const heights = state.board.map((column) => column.filter((n) => n > 0).length);
  const at = (c, y) => (c >= 0 && c < state.board.length ? state.board[c][y] : 0);
  const columns = [...state.board.keys()].filter((c) => heights[c] < state.board[c].length);
  const merges = columns.find((c) => at(c, heights[c] - 1) === number || at(c - 1, heights[c]) === number ||
                                     at(c + 1, heights[c]) === number);
  return merges ?? columns.reduce((low, c) => (heights[c] < heights[low] ? c : low));
}

// A tap on a column of the board, halfway up.
export async function drop(page, state, column) {
  const rect = state.boardRect;
  const columns = state.board.length;
  const [x, y] = await page.evaluate(([cx, cy]) => Module.pagePoint(cx, cy),
    [rect.x + (column + 0.5) * rect.width / columns, rect.y + rect.height / 2]);
  await page.mouse.click(x, y);
}

// A player's first minute on a fresh start: the daily reward claimed and collected, three drops.
export async function firstMinute(page, step) {
  // The first start opens on the daily reward, in place of the tap-to-play cover: CLAIM, then
  // COLLECT, which pays and closes it, and the board takes the first drop (no ad comes before it).
  let state = await until(page, 'the daily reward', (s) => s.active.includes('Claim'));
  const coinsBefore = state.coins;
  await click(page, 'RewardScreen/Card/Claim');
  await click(page, 'Collect');
  state = await until(page, 'the reward paid and closed',
    (s) => s.coins > coinsBefore && !s.active.includes('RewardScreen'));
  step(`daily reward claimed and collected: coins ${coinsBefore} -> ${state.coins}`);
  state = await until(page, 'the board',
    (s) => s.aiming && !s.active.includes('TapToPlayScreen') && !s.active.includes('SimulatedAdCard') && still(s));

  // Three drops into columns that do not touch, so that each brick stays on the board.
  for (const column of [0, 2, 4]) {
    const landed = bricks(state);
    await drop(page, state, column);
    state = await until(page, `a brick landing in column ${column}`,
      (s) => bricks(s) === landed + 1 && s.board[column][0] > 0 && still(s));
  }
  return state;
}

// Every icon the manifest and the page name is served, and a PNG is as large as it says: a
// home screen that cannot read an icon installs the page with a blank one.
async function checkIcons(url) {
  const manifest = await (await fetch(new URL('manifest.webmanifest', url))).json();
  const page = await (await fetch(url)).text();
  const touch = /rel="apple-touch-icon" href="([^"]+)"/.exec(page);
  if (!touch) throw new Error('the page names no apple-touch-icon');
  const icons = [...manifest.icons, { src: touch[1], sizes: '180x180', type: 'image/png' }];
  for (const icon of icons) {
    const response = await fetch(new URL(icon.src, url));
    if (!response.ok) throw new Error(`icon ${icon.src}: ${response.status}`);
    const bytes = Buffer.from(await response.arrayBuffer());
    if (icon.type !== 'image/png') continue;
    const size = `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
    if (bytes.toString('latin1', 1, 4) !== 'PNG' || size !== icon.sizes) {
      throw new Error(`icon ${icon.src}: not a ${icon.sizes} PNG (${size})`);
    }
  }
  return icons.map((icon) => icon.src).join(', ');
}

// The records as made, and spoilt: cut short, a character changed, a claim of another score
// (the text's last base64 group re-encoded), and two texts that are no record at all.
function recordsToVerify(path) {
  const made = readFileSync(path, 'utf8').split('\n').filter((line) => line.length > 0);
  if (made.length === 0) throw new Error(`no records in ${path}`);
  const spoilt = made.slice(0, 3).flatMap((text) => {
    const bytes = Buffer.from(text, 'base64');
    const claim = Buffer.from(bytes);
    claim[claim.length - 1] ^= 1;  // the score's last varint byte
    const middle = text.length >> 1;
    const changed = text.slice(0, middle) + (text[middle] === 'A' ? 'B' : 'A') + text.slice(middle + 1);
    return [text.slice(0, -4), changed, claim.toString('base64')];
  });
  return [...made, ...spoilt, '', 'not a record'];
}

// Every record's verdict in the page is the desktop's, word for word.
async function verifyRecords(page) {
  const texts = recordsToVerify(records);
  let valid = 0;
  for (const text of texts) {
    let expected;
    try {
      expected = execFileSync(desktop, ['--verify', '-'], { input: text, encoding: 'utf8' }).trim();
    } catch (error) {
      if (error.status !== 1) throw error;
      expected = error.stdout.trim();
    }
    const verdict = await page.evaluate((record) => Module.verify(record), text);
    if (verdict !== expected) {
      throw new Error(`record ${JSON.stringify(text.slice(0, 40))}...: the page says "${verdict}", ` +
        `tumblor --verify "${expected}"`);
    }
    if (verdict.startsWith('valid: ')) ++valid;
  }
  return `${texts.length} records (${valid} valid) replay in the page to tumblor --verify's verdicts`;
}

async function main() {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await openBrowser();
  const problems = [];
  const step = (name) => console.log(`web test: ${name}`);
  const page = await browser.context.newPage();
  try {
    const firstFrame = await load(page, url, problems);
    step(`first frame after ${firstFrame.toFixed(0)} ms`);
    step(`icons served: ${await checkIcons(url)}`);
    if (records) step(await verifyRecords(page));

    let state = await firstMinute(page, step);
    step(`three drops landed: ${JSON.stringify(state.board.map((c) => c[0]))}`);
    // Then drops aimed at a merge, so that there is a best score for the reload to keep.
    for (let turn = 0; state.topScore === 0 && !state.flags.gameOver && turn < 30; ++turn) {
      const before = { frame: state.frame, bricks: bricks(state), score: state.score };
      await drop(page, state, mergingColumn(state));
      state = await until(page, 'a drop to settle',
        (s) => s.frame > before.frame && still(s) && (bricks(s) !== before.bricks || s.score !== before.score));
    }
    if (state.topScore === 0) throw new Error('no merge scored');
    step(`a merge scored: best ${state.topScore}`);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'web-board.png') });

    // Reloaded at once, as a player closing the tab right after a drop would.
    const kept = { coins: state.coins, best: state.topScore, score: state.score, board: JSON.stringify(state.board) };
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: STEP_MS });
    state = await until(page, 'the board after the reload', (s) => s.board);
    const now = { coins: state.coins, best: state.topScore, score: state.score, board: JSON.stringify(state.board) };
    if (JSON.stringify(now) !== JSON.stringify(kept)) {
      throw new Error(`reload lost progress: ${JSON.stringify(kept)} -> ${JSON.stringify(now)}`);
    }
    step(`reload kept coins ${state.coins}, best ${state.topScore} and the board in progress (score ${state.score})`);

    // Offline, the service worker's copy starts the game.
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: STEP_MS });
    await browser.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: STEP_MS });
    await browser.context.setOffline(false);
    step('offline reload played from the service worker\'s copy');
    if (problems.length) throw new Error(problems.join('\n'));
    step('passed');
  } catch (error) {
    // What the page showed when the step failed.
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'web-failure.png') }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((error) => {
    console.error(`web test failed: ${error.message}`);
    process.exit(1);
  });
}
