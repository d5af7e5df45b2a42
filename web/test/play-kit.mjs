// Playing the game's page by touch, the way a player would: finding the
// game's objects through its probe and touching them at their place on the
// canvas. Shared by the browser tests of the page.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { kPhone, probe, waitFor, waitForLine } from './lib.mjs';

export const shotDir = process.env.TAPCRAWL_SHOT_DIR ?? 'screenshots';

// A point of the canvas in page pixels, from fractions of the canvas.
export async function canvasPoint(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

export const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];

export async function tapRect(page, rect) {
  const point = await canvasPoint(page, ...centre(rect));
  await page.touchscreen.tap(point.x, point.y);
}

export async function waitForObject(page, name) {
  return waitFor(`object ${name}`, async () => (await probe(page, `object:${name}`)).rect);
}

export async function tapObject(page, name) {
  await tapRect(page, await waitForObject(page, name));
}

// Raw touch events through the DevTools protocol: a finger held down and a
// swipe (moved in steps), which Playwright's touchscreen lacks.
// One protocol session per page: a touch started in one session ends in the same.
const sessions = new WeakMap();
export async function touch(page, type, point) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
}

export async function press(page, rect) {
  await touch(page, 'touchStart', await canvasPoint(page, ...centre(rect)));
}

export async function swipe(page, from, to, steps = 12) {
  await touch(page, 'touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    await touch(page, 'touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await page.waitForTimeout(16);
  }
  await touch(page, 'touchEnd');
}

export const scene = async (page) => (await probe(page, 'scene')).scene;

export async function waitForScene(page, name) {
  await waitFor(`the screen ${name}`, async () => (await scene(page)) === name);
}

export async function shoot(page, name) {
  await mkdir(shotDir, { recursive: true });
  const png = await page.screenshot();
  await writeFile(path.join(shotDir, `${name}.png`), png);
  return png;
}

// The canvas rectangle of an object in screenshot pixels (device scale 3).
export function shotRect(rect) {
  const s = kPhone.deviceScaleFactor;
  const { width, height } = kPhone.viewport;
  return {
    x: Math.round(rect[0] * width * s), y: Math.round(rect[1] * height * s),
    width: Math.max(1, Math.round(rect[2] * width * s)), height: Math.max(1, Math.round(rect[3] * height * s)),
  };
}

export const boardWithHero = (page) =>
  waitFor('a board with a hero', async () => {
    const run = await probe(page, 'run');
    return run.cards && run.cards.some((card) => card.hero) ? run : null;
  });

// What a board is, independent of where its cards are drawn this frame.
export const boardKey = (run) => ({
  turn: run.turn,
  level: run.level,
  score: run.score,
  cards: run.cards.map(({ type, row, col, hero }) => ({ type, row, col, hero }))
    .sort((a, b) => a.row - b.row || a.col - b.col),
});

export async function openPage(page, url, lines) {
  await page.goto(url);
  await waitForLine(lines, /^web: first frame of /).catch((error) => {
    throw new Error(`${error.message}\n${lines.join('\n')}`);
  });
}

// The splash screen's guest button leads to the menu.
export async function toMenu(page) {
  await waitForScene(page, 'SplashScene');
  await tapObject(page, 'Anonymous');
  await waitForScene(page, 'MenuScene');
}

// The first launch asks for a language: the first one is taken.
export async function takeFirstLanguage(page) {
  await tapObject(page, 'Option0');
  await tapObject(page, 'Apply');
}

// From the menu into a run: play, the first hero, past the tutorial.
export async function startRun(page) {
  await tapObject(page, 'Play');
  await waitForScene(page, 'PrepareScene');
  await tapObject(page, 'Go');
  await waitForScene(page, 'MainScene');
  await tapObject(page, 'Close');
  return boardWithHero(page);
}

// Taps the hero's neighbours in turn until one tap is played as a turn
// (a tap may be refused while cards slide); answers the run after it.
export async function playTurn(page, run) {
  const neighbours = run.cards.filter((card) => card.neighbour);
  for (let attempt = 0; attempt < 10; ++attempt) {
    await tapRect(page, neighbours[attempt % neighbours.length].rect);
    const after = await waitFor('the turn to pass', async () => {
      const now = await probe(page, 'run');
      return now.turn > run.turn ? now : null;
    }, 2000).catch(() => null);
    if (after) return after;
  }
  throw new Error(`no tap on a neighbour was played at turn ${run.turn}`);
}
