// The page plays online against tapcrawl-server: the game signs in through
// the browser's fetch, keeps the credential for that server, and the service
// sees the requests. Served by the server itself, the page finds it at its own
// origin; served from another origin, it is pointed there with ?server= and
// the server lists the page's origin, so the browser asks first (preflight).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { enterAsGuest, keptCredential, launchBrowser, kPhone, recordConsole, serveFolder, startServer, waitFor, waitForLine } from './lib.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin);
const skip = !ready && 'the page or tapcrawl-server is not built';

// Opens `pageUrl` as a guest and checks the sign-in against `server`: every
// pattern of `requests` appears in its log and no line matches `refused`.
async function signsInAsGuest(server, pageUrl, requests, refused) {
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext(kPhone)).newPage();
    const lines = recordConsole(page);
    await page.goto(pageUrl);
    await waitForLine(lines, /^web: first frame of /);
    await enterAsGuest(page);

    const credential = await keptCredential(page);
    assert.equal(credential.server, server.url);
    assert.ok(credential.uid, 'the credential names its user');
    await waitFor('the requests at the service', () =>
      requests.every((pattern) => server.log.some((line) => pattern.test(line))));
    assert.ok(!server.log.some((line) => refused.test(line)), `no request was refused or failed:\n${server.log.join('\n')}`);
  } catch (error) {
    error.message += `\nservice log:\n${server.log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
  }
}

const kSignInRequests = [/^POST \/v1\/auth\/anonymous 200/, /^GET \/v1\/db\//];

test('the page served by tapcrawl-server signs in to it', { skip }, async () => {
  const server = await startServer(['--static', pageDir]);
  try {
    await signsInAsGuest(server, server.url, kSignInRequests, /\/v1\/\S* 5\d\d/);
  } finally {
    await server.close();
  }
});

test('a page from another origin signs in to a tapcrawl-server that lists it', { skip }, async () => {
  const site = await serveFolder(pageDir);
  const pageOrigin = new URL(site.url).origin;
  const server = await startServer(['--allow-origin', pageOrigin]);
  try {
    assert.notEqual(new URL(server.url).origin, pageOrigin);
    await signsInAsGuest(server, `${site.url}?server=${encodeURIComponent(server.url)}`,
      [/^OPTIONS \/v1\/\S+ 204/, ...kSignInRequests], /\/v1\/\S* (403|5\d\d)/);
  } finally {
    await server.close();
    await site.close();
  }
});
