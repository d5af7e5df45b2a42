// The page served from one origin plays online against tapcrawl-server on
// another: the server lists the page's origin, the browser asks first
// (preflight) and then signs in through fetch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { enterAsGuest, keptCredential, launchBrowser, kPhone, recordConsole, serveFolder, startServer, waitFor, waitForLine } from './lib.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin);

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
    await enterAsGuest(page);

    // The sign-in came back through fetch across origins, and the page kept
    // the credential for the server it was pointed at.
    const credential = await keptCredential(page);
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
