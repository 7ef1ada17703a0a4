// Progress moved from the desktop to the browser edition through a transfer code, end to end on
// loopback: a tumblor-server (the native build's) on a free port allowing the page's origin; a
// desktop player (the headless driver) with coins, a theme, stocks and a best makes a code from
// the menu's TRANSFER; the page, named the same server, types the code on the dialog's keypad with
// the keyboard (Tab and Enter, over the focus ring), confirms, and has the same coins, theme, stocks and best
// under the desktop's ranking identity, kept across a reload; the code typed again with the
// mouse is refused as used. Exits non-zero at the first step that fails.
//   node transfer-test.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';
import { startServer, stopServer } from './ranking-test.mjs';
import { click, dump, load, openBrowser, still, until } from './web-test.mjs';

const root = resolve(process.argv[2] || 'build-web');
const native = resolve(process.argv[3] || 'build');
const SCRIPTS = new URL('../../tests/services/scripts/', import.meta.url);
// The keypad's keys in reading order: the code's alphabet, then delete and OK.
const ALPHABET = '23456789ABCDEFGHJKLMNPQRSTUVWXYZ';
const KEYS = [...ALPHABET].map((c) => `Key${c}`).concat(['DeleteKey', 'SubmitCode']);
const step = (name) => console.log(`transfer test: ${name}`);

// The desktop player's progress and the code it made: its last dump.
function desktopCode(serverUrl, dataDir) {
  const script = `set ServicesUrl string ${serverUrl}\n` + readFileSync(new URL('transfer_make.txt', SCRIPTS), 'utf8');
  const out = execFileSync(join(native, 'tumblor'), ['--headless', '--script', '-', '--data-dir', dataDir],
    { input: script, stdio: ['pipe', 'pipe', 'inherit'] }).toString().trim().split('\n');
  return JSON.parse(out[out.length - 1]);
}

const text = (state, path) => state.texts[`TransferScreen/Card/${path}`];
const progress = (state) => JSON.parse(state.settings.UserProgress);

// Past the daily reward (claimed) or the tap-to-play cover, to a board that takes input.
async function toBoard(page) {
  let state = await until(page, 'the reward or the cover', (s) => s.active.includes('Claim') || s.active.includes('TapToPlay'));
  if (state.active.includes('Claim')) {
    await click(page, 'RewardScreen/Card/Claim');
    await click(page, 'Collect');
    state = await until(page, 'the reward closed', (s) => !s.active.includes('RewardScreen'));
  }
  if (state.active.includes('TapToPlay')) await click(page, 'TapToPlay');
  return until(page, 'the board', (s) => s.aiming && !s.active.includes('TapToPlayScreen') && still(s));
}

async function openKeypad(page) {
  await click(page, 'Menu');
  await click(page, 'Transfer');
  await click(page, 'EnterCode');
  return until(page, 'the keypad', (s) => s.active.includes('Keypad'));
}

// One key, then the state once the focus ring has answered it (a resting page runs a frame per
// input, so the wait is on the ring, not on a count of frames).
async function press(page, key, before) {
  await page.keyboard.press(key);
  return until(page, `${key} read`, (s) => s.keyboard && s.keyboard.focus !== before);
}

// The keyboard's way to a key: Tab and Shift+Tab walk the ring over the keypad in reading
// order (from wherever it stands, onto the keypad first), then Enter presses it.
async function pressKey(page, name) {
  let state = await dump(page);
  for (let moves = 0; state.keyboard.focus !== name; ++moves) {
    if (moves > KEYS.length + 4) throw new Error(`the focus ring never reached ${name}`);
    const at = KEYS.indexOf(state.keyboard.focus);
    state = await press(page, at >= 0 && at > KEYS.indexOf(name) ? 'Shift+Tab' : 'Tab', state.keyboard.focus);
  }
  const entry = text(state, 'Keypad/Entry');
  await page.keyboard.press('Enter');
  // The press is a tap the game takes in a later frame: the next key waits for what it typed.
  if (name !== 'SubmitCode') await until(page, `${name} typed`, (s) => text(s, 'Keypad/Entry') !== entry);
}

// The code typed key by key through the focus ring; then the entry as shown, and OK.
async function typeWithKeyboard(page, code) {
  for (const c of code) await pressKey(page, `Key${c}`);
  const shown = text(await dump(page), 'Keypad/Entry');
  await pressKey(page, 'SubmitCode');
  return shown;
}

async function confirmRestore(page) {
  await until(page, 'the confirmation', (s) => (text(s, 'Status') || '').startsWith("This replaces this device's progress"));
  await click(page, 'ConfirmRestore');
}

// Once every save so far has reached IndexedDB: each save opens its write at once, so none
// under way means the restore's is committed.
async function written(page) {
  await page.waitForFunction(() => Module.tumblorWriting && !Module.tumblorWriting(), null, { timeout: 20000 });
}

async function main() {
  const temp = mkdtempSync(join(tmpdir(), 'tumblor-web-transfer-'));
  const pageServer = await serve(root);
  const origin = `http://127.0.0.1:${pageServer.address().port}`;
  const server = await startServer(join(temp, 'server'), origin);
  const serverUrl = `http://127.0.0.1:${server.port}`;
  const browser = await openBrowser();
  const problems = [];
  const page = await browser.context.newPage();
  try {
    const made = desktopCode(serverUrl, join(temp, 'desktop'));
    const code = (text(made, 'Made/Code') || '').replace(' ', '');
    if (code.length !== 8) throw new Error(`the desktop shows no code: ${JSON.stringify(made.texts)}`);
    step(`the desktop player (coins ${made.coins}, best ${made.topScore}) made the code ${code}`);

    await load(page, `${origin}/?server=${encodeURIComponent(serverUrl)}`, problems);
    await until(page, 'the page\'s registration', (s) => s.services && s.services.playerId > 0 && s.services.idle);
    await toBoard(page);
    await openKeypad(page);
    const typed = await typeWithKeyboard(page, code);
    if (typed !== `${code.slice(0, 4)} ${code.slice(4)}`) throw new Error(`the keypad holds ${typed}`);
    step('the code typed on the keypad with the keyboard');
    await confirmRestore(page);
    let state = await until(page, 'the progress restored', (s) => s.coins === made.coins && s.services.idle);
    const same = (s) => s.coins === made.coins && s.topScore === made.topScore &&
      s.settings.HammerPower === made.settings.HammerPower && s.settings.SettingPower === made.settings.SettingPower &&
      JSON.stringify(progress(s).purchasedItems) === JSON.stringify(progress(made).purchasedItems) &&
      s.theme.current === made.theme.current && s.services.playerId === made.services.playerId;
    state = await until(page, 'the same progress and identity', same);
    step(`restored: coins ${state.coins}, best ${state.topScore}, theme ${state.theme.current}, ` +
         `stocks ${state.settings.HammerPower}/${state.settings.SettingPower}, player ${state.services.playerId}`);

    await written(page);
    await load(page, origin, problems);
    state = await until(page, 'the restored progress after a reload', (s) => s.services && s.services.idle);
    if (!same(state)) throw new Error(`after a reload: coins ${state.coins}, theme ${state.theme.current}`);
    step('the same after a reload');

    await toBoard(page);
    await openKeypad(page);
    for (const c of code) await click(page, `TransferScreen/Card/Keypad/Key${c}`);
    await click(page, 'SubmitCode');
    await confirmRestore(page);
    state = await until(page, 'the refusal', (s) => text(s, 'Status') === 'This code has been used already');
    step(`the code again: "${text(state, 'Status')}"`);
    // The browser's own line for the refusal of the used code is expected.
    const unexpected = problems.filter((line) => !line.includes('status of 410'));
    if (unexpected.length) throw new Error(unexpected.join('\n'));
    step('passed');
  } catch (error) {
    await page.screenshot({ path: join(root, 'transfer-failure.png') }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    await stopServer(server);
    pageServer.close();
    rmSync(temp, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`transfer test failed: ${error.message}`);
  process.exit(1);
});
