// The WebAssembly libraries in a real browser: the smoke program draws an SVG
// picture and a line of TrueType text on a phone-sized canvas.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { serveFolder, launchBrowser, kPhone, recordConsole, waitForLine } from './lib.mjs';
import { regionStats } from './pixels.mjs';

const smokeDir = process.env.TAPCRAWL_SMOKE_DIR;
const shotDir = process.env.TAPCRAWL_SHOT_DIR ?? 'screenshots';

test('libraries draw a picture and text in headless Chromium', { skip: !smokeDir && 'TAPCRAWL_SMOKE_DIR not set' }, async () => {
  const server = await serveFolder(smokeDir);
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext(kPhone)).newPage();
    const lines = recordConsole(page);
    await page.goto(`${server.url}smoke.html`);
    await waitForLine(lines, /^smoke: ok$/).catch((error) => {
      throw new Error(`${error.message}\n${lines.join('\n')}`);
    });
    const png = await page.screenshot();
    await mkdir(shotDir, { recursive: true });
    await writeFile(path.join(shotDir, 'smoke.png'), png);
    // The screenshot is in device pixels: 3 per CSS pixel.
    const picture = await regionStats(page, png, { x: 95 * 3, y: 200 * 3, width: 200 * 3, height: 200 * 3 });
    const text = await regionStats(page, png, { x: 0, y: 500 * 3, width: 390 * 3, height: 40 * 3 });
    const empty = await regionStats(page, png, { x: 0, y: 700 * 3, width: 390 * 3, height: 100 * 3 });
    assert.ok(picture.colours > 4, `the SVG picture is drawn (${picture.colours} colours)`);
    assert.ok(text.colours > 2, `the text is drawn (${text.colours} colours)`);
    assert.ok(empty.colours <= 2, `the background is plain (${empty.colours} colours)`);
  } finally {
    await browser.close();
    await server.close();
  }
});
