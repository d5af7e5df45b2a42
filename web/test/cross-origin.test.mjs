// The page served from one origin plays online against tapcrawl-server on
// another: the server lists the page's origin, the browser asks first
// (preflight) and then signs in through fetch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, kPhone, recordConsole, serveFolder, waitForLine } from './lib.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin);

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

// tapcrawl-server on a free loopback port with a throwaway database, serving no page.
async function startServer(extraArgs) {
  const data = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-web-'));
  const child = spawn(serverBin, ['--db', `sqlite:${path.join(data, 'service.sqlite')}`, '--listen', '127.0.0.1:0',
    ...extraArgs], { env: { ...process.env, TAPCRAWL_SECRET: randomBytes(32).toString('hex') } });
  const log = [];
  child.stderr.on('data', (chunk) => log.push(...chunk.toString().split('\n').filter(Boolean)));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /listening on ([\d.]+):(\d+)/.exec(out);
      if (match) resolve(`http://${match[1]}:${match[2]}`);
    });
    child.on('exit', (code) => reject(new Error(`tapcrawl-server ended (${code}): ${log.join('\n')}`)));
  });
  return {
    url,
    log,
    close: async () => {
      child.kill('SIGTERM');
      await new Promise((resolve) => child.once('exit', resolve));
      rmSync(data, { recursive: true, force: true });
    },
  };
}

test('a page from another origin signs in to a tapcrawl-server that lists it', { skip: !ready && 'the page or tapcrawl-server is not built' }, async () => {
  const site = await serveFolder(pageDir);
  const pageOrigin = new URL(site.url).origin;
  const server = await startServer(['--allow-origin', pageOrigin]);
  const browser = await launchBrowser();
  try {
    assert.notEqual(new URL(server.url).origin, pageOrigin);
    const page = await (await browser.newContext(kPhone)).newPage();
    const lines = recordConsole(page);
    await page.goto(`${site.url}?server=${encodeURIComponent(server.url)}`);
    await waitForLine(lines, /^web: first frame of /);
    await waitFor('the splash screen', async () => (await probe(page, 'scene')).scene === 'SplashScene');
    const guest = await waitFor('the guest button', async () => (await probe(page, 'object:Anonymous')).rect);
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + (guest[0] + guest[2] / 2) * box.width, box.y + (guest[1] + guest[3] / 2) * box.height);
    await waitFor('the menu', async () => (await probe(page, 'scene')).scene === 'MenuScene');

    // The sign-in came back through fetch across origins, and the page kept
    // the credential for the server it was pointed at.
    const credential = await waitFor('the kept credential', () => page.evaluate(() => {
      try {
        return JSON.parse(Module.FS.readFile('/persist/tapcrawl/games_credential.json', { encoding: 'utf8' }));
      } catch {
        return null;
      }
    }));
    assert.equal(credential.server, server.url);
    assert.ok(credential.uid, 'the credential names its user');
    await waitFor('the requests at the service', () =>
      server.log.some((line) => /^OPTIONS \/v1\/\S+ 204/.test(line)) &&
      server.log.some((line) => line.startsWith('POST /v1/auth/anonymous 200')) &&
      server.log.some((line) => line.startsWith('GET /v1/db/')));
    assert.ok(!server.log.some((line) => /\/v1\/\S* (403|5\d\d)/.test(line)), `no request was refused or failed:\n${server.log.join('\n')}`);
  } catch (error) {
    error.message += `\nservice log:\n${server.log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
    await server.close();
    await site.close();
  }
});
