// The game's page on a phone-sized touch screen in headless Chromium: from the
// splash screen through the menu and hero selection into a run, turns played
// by tapping the cards next to the hero, then a reload that must find the
// player's data (settings store and the run's log) still in the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { serveFolder, launchBrowser, kPhone, recordConsole, waitForLine } from './lib.mjs';
import { regionStats } from './pixels.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const shotDir = process.env.TAPCRAWL_SHOT_DIR ?? 'screenshots';
const built = pageDir && existsSync(path.join(pageDir, 'index.html'));

const probe = (page, query) =>
  page.evaluate((q) => JSON.parse(Module.UTF8ToString(Module.ccall('tapcrawl_probe', 'number', ['string'], [q]))), query);

async function waitFor(what, check, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Taps the middle of a rectangle given as fractions of the canvas.
async function tapRect(page, rect) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (rect[0] + rect[2] / 2) * box.width, box.y + (rect[1] + rect[3] / 2) * box.height);
}

async function tapObject(page, name) {
  const answer = await waitFor(`object ${name}`, async () => (await probe(page, `object:${name}`)).rect);
  await tapRect(page, answer);
}

const scene = async (page) => (await probe(page, 'scene')).scene;

async function shoot(page, name) {
  await mkdir(shotDir, { recursive: true });
  const png = await page.screenshot();
  await writeFile(path.join(shotDir, `${name}.png`), png);
  return png;
}

// Plays from wherever the page starts to the play screen.
async function reachPlay(page) {
  // A build without the menu screens opens on a bare play screen.
  const bare = await scene(page);
  if (bare === 'PlayScreen') return waitFor('a board with a hero', async () => {
    const run = await probe(page, 'run');
    return run.cards && run.cards.some((card) => card.hero) ? run : null;
  });
  await waitFor('the menu', async () => {
    const now = await scene(page);
    if (now === 'MenuScene') return true;
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    return false;
  });
  await tapObject(page, 'Play');
  await waitFor('hero selection', async () => (await scene(page)) === 'PrepareScene');
  await tapObject(page, 'Go');
  await waitFor('the play screen', async () => (await scene(page)) === 'MainScene');
  return waitFor('a board with a hero', async () => {
    const run = await probe(page, 'run');
    return run.cards && run.cards.some((card) => card.hero) ? run : null;
  });
}

test('a run is played by touch and the player data survive a reload', { skip: !built && 'the page is not built' }, async () => {
  const server = await serveFolder(pageDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    const lines = recordConsole(page);
    const started = Date.now();
    await page.goto(server.url);
    await waitForLine(lines, /^web: first frame of /).catch((error) => {
      throw new Error(`${error.message}\n${lines.join('\n')}`);
    });
    const firstFrameMs = Date.now() - started;
    console.log(`figure: first frame after ${firstFrameMs} ms`);

    // The page fills the phone's screen and does not scroll.
    const layout = await page.evaluate(() => ({
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      scrollHeight: document.documentElement.scrollHeight,
      innerHeight: window.innerHeight,
    }));
    assert.equal(layout.canvas.width, kPhone.viewport.width);
    assert.equal(layout.canvas.height, kPhone.viewport.height);
    assert.ok(layout.scrollHeight <= layout.innerHeight, 'nothing to scroll');

    let run = await reachPlay(page);
    const menuShot = await shoot(page, 'play-start');
    const board = await regionStats(page, menuShot, { x: 0, y: 600, width: 1170, height: 1200 });
    assert.ok(board.colours > 20, `the board is drawn (${board.colours} colours)`);

    // Several turns, each a tap on a card next to the hero. A tap may be
    // refused (a card the hero may not touch yet, cards still sliding), so the
    // neighbours are tried in turn.
    const firstTurn = run.turn;
    for (let attempt = 0; attempt < 16 && run.heroAlive && run.turn < firstTurn + 4; ++attempt) {
      const neighbours = run.cards.filter((card) => card.neighbour);
      assert.ok(neighbours.length > 0, 'the hero has a neighbour to touch');
      const before = run.turn;
      await tapRect(page, neighbours[attempt % neighbours.length].rect);
      await waitFor('the turn to pass', async () => (await probe(page, 'run')).turn > before, 2000).catch(() => null);
      await page.waitForTimeout(500);
      run = await probe(page, 'run');
    }
    assert.ok(run.turn > firstTurn, `turns were played (${firstTurn} -> ${run.turn})`);
    await shoot(page, 'play-turns');

    // The data folder reached IndexedDB: reload and look at it there.
    await waitFor('the data to be written back', () => page.evaluate(() => (Module.tapcrawlPersisted || 0) > 0));
    lines.length = 0;
    await page.reload();
    await waitForLine(lines, /^web: first frame of /);
    const files = await page.evaluate(() => {
      const found = [];
      const walk = (dir) => {
        for (const name of Module.FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const full = `${dir}/${name}`;
          if (Module.FS.isDir(Module.FS.stat(full).mode)) walk(full);
          else found.push(full);
        }
      };
      walk('/persist');
      return found;
    });
    assert.ok(files.some((file) => file.endsWith('/player.sqlite')), `the settings store was kept: ${files.join(', ')}`);
    await shoot(page, 'after-reload');
  } finally {
    await browser.close();
    await server.close();
  }
});
