// The page's phone manners in headless Chromium on a phone-sized touch
// screen: the game stays out of a notch and a home bar (emulated safe-area
// insets), the settings screen has its vibration switch in both languages,
// the phone vibrates on a hit taken and a kill unless switched off, a hidden
// page pauses and saves and resumes where it was, and the browser's back is
// the game's Escape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, kPhone, probe, recordConsole, serveFolder, waitFor, waitForLine } from './lib.mjs';
import {
  openPage, scene, shoot, startRun, takeFirstLanguage, tapObject, tapRect, toMenu, waitForObject, waitForScene,
} from './play-kit.mjs';
import { regionStats } from './pixels.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const built = pageDir && existsSync(path.join(pageDir, 'index.html'));
const skip = !built && 'the page is not built';

// A phone with a notch and a home bar, in CSS pixels.
const kInsets = { top: 47, right: 0, bottom: 34, left: 0 };
const kVibrations = { hit: [35], kill: [20, 50, 30], level: [60, 70, 60, 70, 140] };

async function withPage(body, { insets = null } = {}) {
  const server = await serveFolder(pageDir);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(kPhone);
    // Every navigator.vibrate call, kept across reloads in the tab's session.
    await context.addInitScript(() => {
      const calls = JSON.parse(sessionStorage.getItem('vibrations') ?? '[]');
      window.vibrations = calls;
      navigator.vibrate = (pattern) => {
        calls.push(Array.isArray(pattern) ? pattern : [pattern]);
        sessionStorage.setItem('vibrations', JSON.stringify(calls));
        return true;
      };
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    if (insets) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const lines = recordConsole(page);
    await openPage(page, server.url, lines);
    await body({ page, cdp, lines });
  } finally {
    await browser.close();
    await server.close();
  }
}

const canvasBox = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  return { ...canvas.getBoundingClientRect().toJSON(), pixelWidth: canvas.width, pixelHeight: canvas.height };
});

// Marks the insets in a screenshot: a translucent red over each strip the
// game must keep out of.
async function shootWithInsets(page, name, insets) {
  await page.evaluate((insets) => {
    for (const [side, size] of Object.entries(insets)) {
      if (!size) continue;
      const strip = document.createElement('div');
      strip.className = 'inset-mark';
      const across = side === 'top' || side === 'bottom';
      strip.style.cssText = `position:fixed;${side}:0;${across ? 'left:0;right:0;height' : 'top:0;bottom:0;width'}:${size}px;` +
        'background:rgba(255,0,0,0.35);pointer-events:none;z-index:10';
      document.body.appendChild(strip);
    }
  }, insets);
  await shoot(page, name);
  await page.evaluate(() => document.querySelectorAll('.inset-mark').forEach((mark) => mark.remove()));
}

test('the game keeps inside the safe area on every screen and follows a change of the insets', { skip }, async () => {
  await withPage(async ({ page, cdp }) => {
    const scale = kPhone.deviceScaleFactor;
    const inside = { x: 0, y: kInsets.top, width: kPhone.viewport.width, height: kPhone.viewport.height - kInsets.top - kInsets.bottom };
    const box = await canvasBox(page);
    assert.deepEqual({ x: box.x, y: box.y, width: box.width, height: box.height }, inside);
    assert.equal(box.pixelHeight, inside.height * scale, 'the game draws at the canvas\'s size');

    // Nothing of the game is drawn in the insets: the strips are plain background.
    const plain = async (png) => {
      const top = await regionStats(page, png, { x: 0, y: 0, width: 390 * scale, height: kInsets.top * scale });
      const bottom = await regionStats(page, png, { x: 0, y: (844 - kInsets.bottom) * scale, width: 390 * scale, height: kInsets.bottom * scale });
      return top.colours <= 1 && bottom.colours <= 1;
    };
    for (const [name, next] of [
      ['splash', async () => { await toMenu(page); await takeFirstLanguage(page); }],
      ['menu', async () => { await tapObject(page, 'Config'); await waitForScene(page, 'ConfigScene'); }],
      ['settings', async () => { await page.goBack(); await waitForScene(page, 'MenuScene'); await startRun(page); }],
      ['play', null],
    ]) {
      await page.waitForTimeout(400);
      assert.ok(await plain(await page.screenshot()), `the insets are empty on the ${name} screen`);
      await shootWithInsets(page, `inset-${name}`, kInsets);
      if (next) await next();
    }

    // The phone turns or the browser's bars go: the game takes the new area.
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, right: 0, bottom: 0, left: 0 } });
    await waitFor('the game to take the whole screen', async () => {
      const now = await canvasBox(page);
      return now.height === kPhone.viewport.height && now.pixelHeight === kPhone.viewport.height * scale;
    }, 5000);
    const run = await probe(page, 'run');
    assert.ok(run.cards.every((card) => card.rect[1] >= 0 && card.rect[1] + card.rect[3] <= 1), 'the board fits the canvas');
  }, { insets: kInsets });
});

test('the settings screen switches vibration in both languages, and back leaves it', { skip }, async () => {
  await withPage(async ({ page }) => {
    await toMenu(page);
    await takeFirstLanguage(page);
    await tapObject(page, 'Config');
    await waitForScene(page, 'ConfigScene');
    await waitForObject(page, 'Vibration');
    await page.waitForTimeout(300);
    await shoot(page, 'settings-eng');
    await tapObject(page, 'Language');
    await tapObject(page, 'Option1');
    await page.waitForTimeout(500);
    await shoot(page, 'settings-kor');
    // The browser's back is Escape, which leaves the settings for the menu.
    await page.goBack();
    await waitForScene(page, 'MenuScene');
    assert.equal(new URL(page.url()).pathname, '/', 'the page stayed');
  });
});

const vibrations = (page) => page.evaluate(() => window.vibrations);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Plays turns, monsters first, until the hero has lost HP in a turn without
// a kill and has made a kill; answers the run at rest after the last turn.
async function fightUntilHitAndKill(page) {
  let run = await probe(page, 'run');
  let hit = false;
  const start = run;
  for (let attempt = 0; attempt < 80 && run.heroAlive; ++attempt) {
    if (hit && run.kills > start.kills) break;
    const neighbours = run.cards.filter((card) => card.neighbour);
    const monsters = neighbours.filter((card) => card.type === 2);
    const targets = monsters.length ? monsters : neighbours;
    await tapRect(page, targets[attempt % targets.length].rect);
    await page.waitForTimeout(700);
    const now = await probe(page, 'run');
    hit ||= now.heroHp < run.heroHp && now.kills === run.kills;
    run = now;
  }
  assert.ok(hit && run.kills > start.kills, `a hit and a kill in play (kills ${start.kills} -> ${run.kills})`);
  await page.waitForTimeout(1500);
  return { start, end: await probe(page, 'run') };
}

// A hit taken knocks once, each kill taps twice; nothing else vibrates.
test('the phone vibrates on a hit taken and on a kill', { skip }, async () => {
  await withPage(async ({ page }) => {
    await toMenu(page);
    await takeFirstLanguage(page);
    await startRun(page);
    assert.deepEqual(await vibrations(page), [], 'nothing before play');
    const { start, end } = await fightUntilHitAndKill(page);
    const calls = await vibrations(page);
    const count = (pattern) => calls.filter((call) => same(call, pattern)).length;
    assert.ok(count(kVibrations.hit) > 0, JSON.stringify(calls));
    if (end.level === start.level) assert.equal(count(kVibrations.kill), end.kills - start.kills, JSON.stringify(calls));
    assert.equal(count(kVibrations.hit) + count(kVibrations.kill) + count(kVibrations.level), calls.length, JSON.stringify(calls));
  });
});

// The page as the browser sees it when another app comes to the front.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const frames = async (page) => (await probe(page, 'frames')).frames;
const audioState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no audio');
const persisted = (page) => page.evaluate(() => Module.tapcrawlPersisted || 0);

test('a hidden page pauses and saves, and shows again where it was', { skip }, async () => {
  await withPage(async ({ page, lines }) => {
    await toMenu(page);
    await takeFirstLanguage(page);
    await waitFor('sound to start', async () => (await audioState(page)) === 'running', 5000);

    // Vibration switched off, and the page hidden before the settings are left.
    await tapObject(page, 'Config');
    await waitForScene(page, 'ConfigScene');
    await tapObject(page, 'Vibration');
    await page.waitForTimeout(300);
    const saves = await persisted(page);
    await setHidden(page, true);
    await waitForLine(lines, /^web: paused while hidden$/);
    await waitFor('the data to be written back', async () => (await persisted(page)) > saves);
    assert.equal(await audioState(page), 'suspended', 'no sound while hidden');
    const pausedAt = await frames(page);
    await page.waitForTimeout(500);
    assert.equal(await frames(page), pausedAt, 'no frames while hidden');

    await setHidden(page, false);
    await waitForLine(lines, /^web: resumed$/);
    await waitFor('frames to run again', async () => (await frames(page)) > pausedAt + 5, 5000);
    await waitFor('sound to run again', async () => (await audioState(page)) === 'running', 5000);
    assert.equal(await scene(page), 'ConfigScene');

    // The browser drops the hidden page; the next launch has the setting.
    lines.length = 0;
    await page.reload();
    await waitForLine(lines, /^web: first frame of /);
    await toMenu(page);
    const run = await startRun(page);

    // Hidden in play: the run stands still and goes on where it was.
    await setHidden(page, true);
    await waitForLine(lines, /^web: paused while hidden$/);
    await page.waitForTimeout(300);
    await setHidden(page, false);
    await waitForLine(lines, /^web: resumed$/);
    const after = await probe(page, 'run');
    assert.equal(after.turn, run.turn);
    assert.deepEqual(after.cards.map((card) => card.type), run.cards.map((card) => card.type));

    await fightUntilHitAndKill(page);
    assert.deepEqual(await vibrations(page), [], 'vibration stays off');
  });
});

// Reads the page without counting as a gesture (Playwright's own evaluate
// gives the page user activation).
async function quietEvaluate(cdp, expression) {
  const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return result.value;
}

test('the first tap lets sound start', { skip }, async () => {
  await withPage(async ({ page, cdp }) => {
    const state = () => quietEvaluate(cdp, "Module.SDL2?.audioContext?.state ?? 'no audio'");
    assert.equal(await state(), 'suspended', 'no sound before the player touched the page');
    const rect = await waitFor('the guest button', async () =>
      JSON.parse(await quietEvaluate(cdp, "Module.UTF8ToString(Module.ccall('tapcrawl_probe', 'number', ['string'], ['object:Anonymous']))")).rect);
    const box = await page.locator('#canvas').boundingBox();
    const point = { x: box.x + (rect[0] + rect[2] / 2) * box.width, y: box.y + (rect[1] + rect[3] / 2) * box.height };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForTimeout(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor('sound to start', async () => (await state()) === 'running', 3000);
    await waitFor('the menu', async () => /MenuScene/.test(await quietEvaluate(cdp,
      "Module.UTF8ToString(Module.ccall('tapcrawl_probe', 'number', ['string'], ['scene']))")), 5000);
  });
});

test('back on the menu asks to leave, and leaving leaves the page', { skip }, async () => {
  await withPage(async ({ page }) => {
    await toMenu(page);
    await takeFirstLanguage(page);
    await page.goBack();
    await tapObject(page, 'Yes');
    await waitFor('the page to be left', async () => page.url() === 'about:blank', 5000);
  });
});
