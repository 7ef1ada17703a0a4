// The page's accessible mirror (web/a11y.js) as a screen reader sees it: the accessibility
// tree Chromium builds for the page (read over its DevTools protocol) must list the buttons of
// the daily reward, the board, the menu and the tap-to-play cover by name, and pressing a
// button of the mirror must press the game's (CLAIM, COLLECT and Menu are pressed that way).
// The score is announced in a live region.
//   node a11y-test.mjs BUILD_DIR
import { resolve } from 'node:path';
import { serve } from './serve.mjs';
import { load, openBrowser, until } from './web-test.mjs';

const root = resolve(process.argv[2] || 'build-web');
const STEP_MS = 20000;
const step = (name) => console.log(`a11y test: ${name}`);

// The names of the tree's buttons, read from Chromium's own accessibility tree.
async function buttonNames(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => node.role?.value === 'button' && !node.ignored).map((node) => node.name?.value);
}

async function liveText(page) {
  const session = await page.context().newCDPSession(page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const live = nodes.find((node) => node.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
  if (!live) throw new Error('no live region in the accessibility tree');
  return page.evaluate(() => document.querySelector('#tumblor-a11y [role=status]').textContent);
}

// Waits until the tree holds every one of `wanted`; returns the names it has.
async function expectButtons(page, screen, wanted) {
  const deadline = Date.now() + STEP_MS;
  let names = [];
  while (Date.now() < deadline) {
    names = await buttonNames(page);
    if (wanted.every((name) => names.includes(name))) {
      step(`${screen}: ${names.join(', ')}`);
      return names;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`${screen}: the accessibility tree lacks ${wanted.filter((n) => !names.includes(n)).join(', ')} ` +
    `(it has ${names.join(', ') || 'no button'})`);
}

// As a screen reader presses it, by the button's own action (a click event on the element; a
// pointer's click at its place would land on the canvas over it): the mirror's button of that name.
async function press(page, name) {
  await page.getByRole('button', { name, exact: true }).dispatchEvent('click');
}

async function main() {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await openBrowser();
  const problems = [];
  const page = await browser.context.newPage();
  try {
    await load(page, url, problems);
    await expectButtons(page, 'the daily reward', ['Close', 'CLAIM']);
    await press(page, 'CLAIM');
    await expectButtons(page, 'the payout', ['COLLECT']);
    await press(page, 'COLLECT');
    await until(page, 'the reward closed', (s) => !s.active.includes('RewardScreen'));
    await expectButtons(page, 'the board', ['Menu', 'Column 1', 'Column 5', 'Hammer', 'Swap']);
    const live = await liveText(page);
    if (!/Score \d+/.test(live)) throw new Error(`the live region says "${live}", not the score`);
    step(`live region: ${live}`);
    await press(page, 'Menu');
    await until(page, 'the menu', (s) => s.active.includes('MenuScreen'));
    await expectButtons(page, 'the menu', ['Close', 'QUESTS', 'THEMES', 'MODES', 'RANKING']);
    // Today's reward is claimed: once that is in IndexedDB, the next start opens on the cover.
    const since = await page.evaluate(() => performance.now());
    await page.evaluate(() => Module.tumblorSyncFiles());
    await page.waitForFunction((t) => Module.lastSync > t, since, { timeout: STEP_MS });
    await load(page, url, problems);
    await expectButtons(page, 'the cover', ['Tap to play', 'Menu']);
    if (problems.length > 0) throw new Error(problems.join('; '));
    step('passes');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`a11y test failed: ${error.message}`);
  process.exit(1);
});
