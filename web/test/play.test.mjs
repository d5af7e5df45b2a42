// The game's page on a phone-sized touch screen in headless Chromium: from the
// splash screen through the menu and hero selection (a swipe through the hero
// list) into a run, turns played by tapping the cards next to the hero, a
// held finger for a card's information, then a reload that offers to continue the
// run and rebuilds the same board from the log kept in IndexedDB.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { serveFolder, launchBrowser, kPhone, probe, recordConsole, waitFor, waitForLine } from './lib.mjs';
import {
  boardKey, boardWithHero, canvasPoint, centre, openPage, press, shoot, shotRect, swipe, tapObject, tapRect, toMenu, touch,
  waitForObject, waitForScene,
} from './play-kit.mjs';
import { regionStats, regionChange } from './pixels.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const built = pageDir && existsSync(path.join(pageDir, 'index.html'));

const runLogFile = '/persist/tapcrawl/runs/current.json';

test('a run is played by touch and continued after a reload', { skip: !built && 'the page is not built' }, async () => {
  const server = await serveFolder(pageDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    const lines = recordConsole(page);
    await openPage(page, server.url, lines);

    // The page fills the phone's screen and does not scroll.
    const layout = await page.evaluate(() => ({
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      scrollHeight: document.documentElement.scrollHeight,
      innerHeight: window.innerHeight,
      touchAction: getComputedStyle(document.body).touchAction,
    }));
    assert.equal(layout.canvas.width, kPhone.viewport.width);
    assert.equal(layout.canvas.height, kPhone.viewport.height);
    assert.ok(layout.scrollHeight <= layout.innerHeight, 'nothing to scroll');
    assert.equal(layout.touchAction, 'none');
    await shoot(page, '1-splash');

    // Sound plays once the player has touched the page (a phone's browser
    // holds it back until then; headless Chromium may start it at once).
    const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio');
    assert.notEqual(await audioState(), 'no audio');
    await toMenu(page);
    await waitFor('sound to start', async () => (await audioState()) === 'running', 5000);
    // The first launch asks for a language; the first option and Apply lead on.
    await tapObject(page, 'Option0');
    await tapObject(page, 'Apply');
    await page.waitForTimeout(300);
    const frames = await page.evaluate(() => Module.tapcrawlFrames);
    console.log(`figure: first frame of the splash screen ${Math.round(frames.SplashScene)} ms after the page started, ` +
      `of the menu ${Math.round(frames.MenuScene)} ms (after one tap)`);
    await shoot(page, '2-menu');

    await tapObject(page, 'Play');
    await waitForScene(page, 'PrepareScene');
    await page.waitForTimeout(500);
    // A swipe along the hero list shows another hero; the opposite swipe brings the first back.
    const list = await waitForObject(page, 'List');
    const [lx, ly] = centre(list);
    const right = await canvasPoint(page, lx + list[2] * 0.3, ly);
    const left = await canvasPoint(page, lx - list[2] * 0.3, ly);
    const listArea = shotRect(list);
    const firstHero = await shoot(page, '3-heroes');
    await swipe(page, right, left);
    await page.waitForTimeout(1200);
    const nextHero = await shoot(page, '4-heroes-swiped');
    const swiped = await regionChange(page, firstHero, nextHero, listArea);
    assert.ok(swiped > 0.05, `the swipe moved the hero list (${(swiped * 100).toFixed(1)}% of it changed)`);
    await swipe(page, left, right);
    await page.waitForTimeout(1200);
    const back = await regionChange(page, firstHero, await page.screenshot(), listArea);
    assert.ok(back < swiped, `the swipe back returned to the first hero (${(back * 100).toFixed(1)}% differs)`);

    await tapObject(page, 'Go');
    await waitForScene(page, 'MainScene');
    // The tutorial opens on the first run; closing it starts play.
    await tapObject(page, 'Close');
    let run = await boardWithHero(page);
    const startShot = await shoot(page, '5-play-start');
    const board = await regionStats(page, startShot, { x: 0, y: 600, width: 1170, height: 1200 });
    assert.ok(board.colours > 20, `the board is drawn (${board.colours} colours)`);

    // Holding a finger on a card shows its information until the finger lifts.
    const other = run.cards.find((card) => !card.hero);
    await press(page, other.rect);
    await page.waitForTimeout(900);
    await waitForObject(page, 'CardInfoDialog');
    await shoot(page, '6-card-info');
    await touch(page, 'touchEnd');
    await waitFor('the card information to close', async () => !(await probe(page, 'object:CardInfoDialog')).rect);
    assert.equal((await probe(page, 'run')).turn, run.turn, 'lifting the finger played no turn');

    // Turns, each a tap on a card next to the hero. A tap may be refused (a
    // card the hero may not touch yet, cards still sliding), so the
    // neighbours are tried in turn.
    const firstTurn = run.turn;
    for (let attempt = 0; attempt < 20 && run.heroAlive && run.turn < firstTurn + 4; ++attempt) {
      const neighbours = run.cards.filter((card) => card.neighbour);
      assert.ok(neighbours.length > 0, 'the hero has a neighbour to touch');
      const before = run.turn;
      await tapRect(page, neighbours[attempt % neighbours.length].rect);
      await waitFor('the turn to pass', async () => (await probe(page, 'run')).turn > before, 2000).catch(() => null);
      await page.waitForTimeout(600);
      run = await probe(page, 'run');
    }
    const turns = run.turn - firstTurn;
    assert.ok(turns >= 2, `turns were played (${firstTurn} -> ${run.turn})`);
    assert.ok(run.heroAlive, 'the hero is alive to be continued');
    await page.waitForTimeout(1000);
    run = await probe(page, 'run');
    const played = boardKey(run);
    await shoot(page, '7-play-turns');

    // Every accepted tap is in the run's log, and the log reached IndexedDB.
    const commands = await page.evaluate((file) => JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })).commands.length, runLogFile);
    assert.ok(commands >= turns, `the log holds the turns (${commands} commands, ${turns} turns)`);
    await waitFor('the data to be written back', () => page.evaluate(() => (Module.tapcrawlPersisted || 0) > 0));
    await page.waitForTimeout(500);

    // A reload starts the page afresh: the menu offers to continue the run,
    // and continuing rebuilds the same board, turn and score.
    lines.length = 0;
    await page.reload();
    await waitForLine(lines, /^web: first frame of /);
    await toMenu(page);
    await waitForObject(page, 'Yes');
    await shoot(page, '8-resume-offer');
    await tapObject(page, 'Yes');
    await waitForScene(page, 'MainScene');
    const resumed = await waitFor('the run to be rebuilt', async () => {
      const now = await probe(page, 'run');
      return now.turn === played.turn ? now : null;
    });
    await page.waitForTimeout(1500);
    assert.deepEqual(boardKey(await probe(page, 'run')), played);
    assert.ok(resumed.heroAlive);
    await shoot(page, '9-resumed');
  } finally {
    await browser.close();
    await server.close();
  }
});
