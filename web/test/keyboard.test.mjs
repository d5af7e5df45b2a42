// Typing with a phone's on-screen keyboard: the page is one canvas, so the
// account dialog's fields are typed into through the page's hidden input,
// which a tap on a field focuses inside the tap's own touchend (the only
// place where a phone opens its keyboard). The typing goes into that input,
// never into the canvas, and reaches the game's fields.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, kPhone, probe, recordConsole, startServer, waitFor, waitForLine } from './lib.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const shotDir = process.env.TAPCRAWL_SHOT_DIR ?? 'screenshots';
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin);

// Taps the middle of a named object and reports what had focus, and as what,
// when the tap's touchend had passed every handler on the canvas.
async function tapObject(page, name) {
  const rect = await waitFor(`the object ${name}`, async () => (await probe(page, `object:${name}`)).rect);
  const box = await page.locator('#canvas').boundingBox();
  await page.evaluate(() => {
    window.focusAtTouchEnd = null;
    window.addEventListener('touchend', () => {
      const active = document.activeElement;
      window.focusAtTouchEnd = { id: active?.id ?? '', type: active?.type ?? '' };
    }, { once: true });
  });
  await page.touchscreen.tap(box.x + (rect[0] + rect[2] / 2) * box.width, box.y + (rect[1] + rect[3] / 2) * box.height);
  return page.evaluate(() => window.focusAtTouchEnd);
}

// The game's fields as it last told the page.
const gameFields = (page) => page.evaluate(() => Module.tapcrawlTextState?.fields ?? []);
const focusedField = async (page) => (await gameFields(page)).find((field) => field.focused) ?? null;
const activeId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

async function shot(page, name) {
  mkdirSync(shotDir, { recursive: true });
  writeFileSync(path.join(shotDir, `${name}.png`), await page.screenshot());
}

test('the account dialog is typed into through the page\'s own input', { skip: !ready && 'the page or tapcrawl-server is not built' }, async () => {
  const server = await startServer(['--static', pageDir]);
  const browser = await launchBrowser();
  let page = null;
  try {
    page = await (await browser.newContext(kPhone)).newPage();
    const lines = recordConsole(page);
    await page.goto(server.url);
    await waitForLine(lines, /^web: first frame of /);
    await waitFor('the splash screen', async () => (await probe(page, 'scene')).scene === 'SplashScene');
    await tapObject(page, 'Account');
    await waitFor('the account dialog', async () => (await probe(page, 'object:Password')).rect);

    // The dialog focuses the name by itself; a tap on its title ends that,
    // and the page's input lets go of the keyboard with it.
    await tapObject(page, 'Title');
    await waitFor('no field in focus', async () => !(await focusedField(page)) && (await activeId(page)) !== 'tapcrawl-text');

    // A tap on the name focuses the input within the touchend, as a plain
    // text input with nothing the phone would change as it is typed.
    assert.deepEqual(await tapObject(page, 'Name'), { id: 'tapcrawl-text', type: 'text' });
    const input = await page.evaluate(() => {
      const element = document.getElementById('tapcrawl-text');
      const style = getComputedStyle(element);
      return { capitalize: element.getAttribute('autocapitalize'), correct: element.getAttribute('autocorrect'),
        shown: style.display !== 'none', opacity: style.opacity, position: style.position };
    });
    assert.deepEqual(input, { capitalize: 'off', correct: 'off', shown: true, opacity: '0', position: 'fixed' });
    await waitFor('the game\'s name field in focus', async () => (await focusedField(page))?.password === false);

    // Typing, a select-all and delete (several characters erased at once),
    // and typing again: the game's field follows the input.
    await page.keyboard.type('wrong name');
    await waitFor('the typed name in the game', async () => (await focusedField(page))?.text === 'wrong name');
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    await waitFor('the erased name in the game', async () => (await focusedField(page))?.text === '');
    await page.keyboard.insertText('Hana');
    await page.keyboard.type('x');
    await page.keyboard.press('Backspace');
    await waitFor('the name in the game', async () => (await focusedField(page))?.text === 'Hana');
    await shot(page, 'keyboard-name');

    // Enter goes on to the password: the same input, now a password input.
    await page.keyboard.press('Enter');
    await waitFor('the password field in focus', async () => (await focusedField(page))?.password === true);
    assert.equal(await page.evaluate(() => document.getElementById('tapcrawl-text').type), 'password');
    assert.equal(await activeId(page), 'tapcrawl-text');
    await page.keyboard.type('s3cret-pass');
    await waitFor('the password in the game', async () => (await focusedField(page))?.text === 's3cret-pass');

    // A tap back on the name takes the input over to it with its text.
    assert.deepEqual(await tapObject(page, 'Name'), { id: 'tapcrawl-text', type: 'text' });
    assert.equal(await page.evaluate(() => document.getElementById('tapcrawl-text').value), 'Hana');
    await waitFor('the name field in focus again', async () => (await focusedField(page))?.password === false);
    assert.deepEqual(await tapObject(page, 'Password'), { id: 'tapcrawl-text', type: 'password' });
    await waitFor('the password field in focus again', async () => (await focusedField(page))?.password === true);
    await shot(page, 'keyboard-password');

    // The input losing focus by itself (the keyboard's own close key) ends
    // editing in the game; a tap on the field starts it again.
    await page.evaluate(() => document.getElementById('tapcrawl-text').blur());
    await waitFor('the game\'s field to let go', async () => !(await focusedField(page)));
    assert.deepEqual(await tapObject(page, 'Password'), { id: 'tapcrawl-text', type: 'password' });
    await waitFor('the password field in focus at last', async () => (await focusedField(page))?.password === true);

    // The canvas never took the keys: nothing was typed twice.
    const fields = await gameFields(page);
    assert.deepEqual(fields.map((field) => field.text), ['Hana', 's3cret-pass']);

    // Creating the account signs in, the fields let go and the menu follows.
    await tapObject(page, 'Create');
    await waitFor('the menu', async () => (await probe(page, 'scene')).scene === 'MenuScene', 30000);
    assert.notEqual(await activeId(page), 'tapcrawl-text');
    assert.ok(server.log.some((line) => line.startsWith('POST /v1/accounts 20')), `the account was created:\n${server.log.join('\n')}`);
    await page.waitForTimeout(500);
    await shot(page, 'keyboard-signed-in');
  } catch (error) {
    if (page) {
      await shot(page, 'keyboard-failed').catch(() => {});
      error.message += `\nfields: ${JSON.stringify(await gameFields(page).catch(() => null))}`;
    }
    error.message += `\nservice log:\n${server.log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
    await server.close();
  }
});
