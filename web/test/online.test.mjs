// The page served by tapcrawl-server itself: the game finds the service at
// its own origin and signs in through the browser's fetch, and the service
// sees the requests.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { enterAsGuest, keptCredential, launchBrowser, kPhone, recordConsole, startServer, waitFor, waitForLine } from './lib.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin);

test('the page served by tapcrawl-server signs in to it', { skip: !ready && 'the page or tapcrawl-server is not built' }, async () => {
  const server = await startServer(['--static', pageDir]);
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext(kPhone)).newPage();
    const lines = recordConsole(page);
    await page.goto(server.url);
    await waitForLine(lines, /^web: first frame of /);
    await enterAsGuest(page);

    // The game services' sign-in came back through fetch and its credential
    // was kept in the player's data.
    const credential = await keptCredential(page);
    assert.equal(credential.server, server.url);
    assert.ok(credential.uid, 'the credential names its user');
    await waitFor('the requests at the service', () =>
      server.log.some((line) => line.startsWith('POST /v1/auth/anonymous 200')) &&
      server.log.some((line) => line.startsWith('GET /v1/db/')));
    assert.ok(!server.log.some((line) => /\/v1\/\S* 5\d\d/.test(line)), `no request failed at the service:\n${server.log.join('\n')}`);
  } catch (error) {
    error.message += `\nservice log:\n${server.log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
    await server.close();
  }
});
