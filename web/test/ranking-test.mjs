// The browser edition as a ranking server's client, end to end on loopback: a tumblor-server
// (the native build's) on a free port over a fresh data folder, allowing the page's origin; a
// desktop player (the headless driver) finishes a game against it; the page, named the same
// server by its `server` query parameter, registers, and finishes a game of its own while the
// server is down, so the game waits in its queue; the server back on the same port, the game
// arrives. Then the server's all-time board holds both players' games, and so does the page's
// RANKING. Before that, texts that are no http or https origin name no server. Exits non-zero at
// the first step that fails.
//   node ranking-test.mjs BUILD_WEB_DIR NATIVE_BUILD_DIR
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';
import { bricks, click, dump, drop, firstMinute, load, openBrowser, still, until } from './web-test.mjs';

const root = resolve(process.argv[2] || 'build-web');
const native = resolve(process.argv[3] || 'build');
const SCRIPTS = new URL('../../tests/services/scripts/', import.meta.url);
// The server's backoff doubles from 2 s while it is down: its return is seen within this.
const RETURN_MS = 60000;
const step = (name) => console.log(`ranking test: ${name}`);

// tumblor-server on 127.0.0.1 (port 0: any free one); resolves with the process and its port.
export function startServer(dataDir, origin, port = 0) {
  const server = spawn(join(native, 'tumblor-server'),
    ['--listen', `127.0.0.1:${port}`, '--data-dir', dataDir, '--allowed-origin', origin],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolvePort, reject) => {
    let out = '';
    server.on('exit', (code) => reject(new Error(`tumblor-server exited (${code}) before listening`)));
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const listening = /Listening on 127\.0\.0\.1:(\d+)/.exec(out);
      if (listening) {
        server.removeAllListeners('exit');
        resolvePort({ process: server, port: Number(listening[1]) });
      }
    });
  });
}

export function stopServer(server) {
  return new Promise((done) => {
    if (server.process.exitCode !== null) return done();
    server.process.on('exit', done);
    server.process.kill('SIGTERM');
  });
}

// The desktop player's game: the one-move-from-its-end game of the client's tests, played out.
function desktopGame(serverUrl, dataDir) {
  const script = `set ServicesUrl string ${serverUrl}\n` + readFileSync(new URL('ranking_game_finished.txt', SCRIPTS), 'utf8');
  execFileSync(join(native, 'tumblor'), ['--headless', '--script', '-', '--data-dir', dataDir],
    { input: script, stdio: ['pipe', 'ignore', 'inherit'] });
}

// A column where the aimed brick lands beside no equal (the fullest such), so that the board
// fills; else the lowest column; none when every column is full (the game's end is coming).
function fillingColumn(state) {
  const number = state.aiming.number;
  const heights = state.board.map((column) => column.filter((n) => n > 0).length);
  const at = (c, y) => (c >= 0 && c < state.board.length ? state.board[c][y] : 0);
  const open = [...state.board.keys()].filter((c) => heights[c] < state.board[c].length);
  const quiet = open.filter((c) => at(c, heights[c] - 1) !== number && at(c - 1, heights[c]) !== number &&
                                   at(c + 1, heights[c]) !== number);
  if (quiet.length) return quiet.reduce((high, c) => (heights[c] > heights[high] ? c : high));
  return open.length ? open.reduce((low, c) => (heights[c] < heights[low] ? c : low)) : null;
}

// Drops until the board is full and the game over.
async function finishGame(page, state) {
  for (let turn = 0; !state.flags.gameOver; ++turn) {
    if (turn > 400) throw new Error('the game never ended');
    const column = fillingColumn(state);
    // A full board ends the game after its beat, which a slow machine may not have reached yet.
    if (column === null) {
      state = await until(page, 'the game over', (s) => s.flags.gameOver);
      break;
    }
    const before = { frame: state.frame, bricks: bricks(state), score: state.score };
    await drop(page, state, column);
    state = await until(page, 'a drop to settle', (s) => s.flags.gameOver ||
      (s.frame > before.frame && still(s) && (bricks(s) !== before.bricks || s.score !== before.score)));
  }
  return state;
}

// From the game's end to the menu's RANKING, all time.
async function openRanking(page) {
  await click(page, 'RESTART');
  await until(page, 'the next game\'s cover', (s) => s.active.includes('TapToPlay') || s.active.includes('SimulatedAdCard'));
  if ((await dump(page)).active.includes('SimulatedAdCard')) await click(page, 'SimulatedAdCard/Close');
  await click(page, 'TapToPlay');
  await click(page, 'Menu');
  await click(page, 'Leaderboard');
  const shown = (s) => s.services.idle && (s.texts['LeaderboardScreen/Card/Status'] || '').startsWith('Your rank');
  const today = await until(page, 'the server\'s board of today', shown);
  await click(page, 'LeaderboardScreen/Card/TabAll');
  // A few frames on, the tap has asked for the board; idle again, it has the answer.
  return until(page, 'the server\'s all-time board', (s) => s.frame > today.frame + 3 && shown(s));
}

async function main() {
  const temp = mkdtempSync(join(tmpdir(), 'tumblor-web-ranking-'));
  const page_server = await serve(root);
  const origin = `http://127.0.0.1:${page_server.address().port}`;
  let server = await startServer(join(temp, 'server'), origin);
  const serverUrl = `http://127.0.0.1:${server.port}`;
  const browser = await openBrowser();
  const problems = [];
  const page = await browser.context.newPage();
  try {
    step(`tumblor-server on ${serverUrl}, allowing ${origin}`);
    desktopGame(serverUrl, join(temp, 'desktop'));
    step('the desktop player finished a game against it');

    // What is not an http or https origin names no server (and is not kept for later starts).
    const refused = ['ftp://127.0.0.1:1', `${serverUrl}/v1`, `${serverUrl}?x=1`, 'http://me:pw@127.0.0.1:1',
      'javascript:alert(1)', '127.0.0.1:1'];
    for (const text of refused) {
      await page.goto(`${origin}/?server=${encodeURIComponent(text)}`);
      await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 20000 });
      const services = (await dump(page)).services;
      if (services !== null) throw new Error(`?server=${text} was taken: ${JSON.stringify(services)}`);
    }
    step(`refused as the page's server: ${refused.join(', ')}`);

    await load(page, `${origin}/?server=${encodeURIComponent(serverUrl)}`, problems);
    let state = await until(page, 'the page\'s registration', (s) => s.services && s.services.playerId > 0 && s.services.idle);
    if (state.services.url !== serverUrl) throw new Error(`the page's client asks ${state.services.url}`);
    const webPlayer = state.services.playerId;
    step(`the page registered as player ${webPlayer}`);

    await stopServer(server);
    state = await finishGame(page, await firstMinute(page, step));
    state = await until(page, 'the game queued', (s) => s.services.queued.length === 1);
    step(`with the server down the page's game (score ${state.score}) waits in its queue`);

    server = await startServer(join(temp, 'server'), origin, server.port);
    await page.waitForFunction(() => Module.dump().services.queued.length === 0, null, { timeout: RETURN_MS });
    step('the server back, the queued game arrived');

    const board = await (await fetch(`${serverUrl}/v1/leaderboards/drop/all`)).json();
    const players = board.top.map((row) => row.playerId);
    if (players.length !== 2 || !players.includes(webPlayer)) {
      throw new Error(`the server's board: ${JSON.stringify(board.top)}`);
    }
    step(`the server's all-time board: ${board.top.map((row) => `${row.name} ${row.score}`).join(', ')}`);

    state = await openRanking(page);
    const names = [1, 2].map((row) => state.texts[`LeaderboardScreen/Card/Row${row}/Name`]);
    const expected = board.top.map((row) => row.name || `Player ${row.playerId}`);
    if (JSON.stringify(names) !== JSON.stringify(expected)) {
      throw new Error(`the page's RANKING shows ${JSON.stringify(names)}, the server ${JSON.stringify(expected)}`);
    }
    step(`the page's RANKING shows both: ${names.join(', ')}; ${state.texts['LeaderboardScreen/Card/Status']}`);
    // The browser's own line for each request the stopped server refused is expected.
    const unexpected = problems.filter((line) => !line.includes('net::ERR_CONNECTION_REFUSED'));
    if (unexpected.length) throw new Error(unexpected.join('\n'));
    step('passed');
  } catch (error) {
    await page.screenshot({ path: join(root, 'ranking-failure.png') }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    await stopServer(server);
    page_server.close();
    rmSync(temp, { recursive: true, force: true });
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  main().catch((error) => {
    console.error(`ranking test failed: ${error.message}`);
    process.exit(1);
  });
}
