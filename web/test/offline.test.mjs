// The page as an app on a phone: served the way docs/static-hosting.md sets
// up a host, it is installable, a reload comes from the service worker's
// cache with next to nothing over the wire, and with the network gone it
// still starts and plays a turn. A new build takes over whole: the old
// build's page never meets the new build's files, nor the other way round.
// Served by python's http.server (no compression, no cache headers) it works
// and goes offline as well.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchPhoneProfile, recordConsole, serveFolder, waitFor, waitForLine } from './lib.mjs';
import { openPage, playTurn, startRun, takeFirstLanguage, toMenu } from './play-kit.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const sourceDir = process.env.TAPCRAWL_SOURCE_DIR;
const built = pageDir && existsSync(path.join(pageDir, 'sw.js'));
const skip = !built && 'the page is not built';

// The build the page in the tab belongs to, and the versioned files it loaded.
const pageBuild = (page) => page.evaluate(() => ({
  build: document.querySelector('meta[name="tapcrawl-build"]').content,
  loaded: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname.slice(1))
    .filter((name, i, all) => /^index\.[0-9a-f]{16}\./.test(name) && all.indexOf(name) === i).sort(),
}));

// The versioned files of the build in `dir`, as its service worker lists them.
function buildFiles(dir) {
  const worker = readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return {
    build: /const kBuild = '([0-9a-f]+)'/.exec(worker)[1],
    files: JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1]).filter((name) => name.startsWith('index.')).sort(),
  };
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

async function waitForWorker(page, build) {
  await waitFor(`the worker of build ${build} to take over`, () => page.evaluate(async (expected) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    return registration?.active?.state === 'activated' && names.length === 1 && names[0] === `tapcrawl-${expected}`;
  }, build), 30000);
}

async function reloadPage(page, lines) {
  lines.length = 0;
  await page.reload();
  await waitForLine(lines, /^web: first frame of /);
}

test('the installed page reloads from its cache and plays a turn offline', { skip }, async () => {
  const server = await serveFolder(pageDir);
  const phone = await launchPhoneProfile();
  try {
    const page = phone.context.pages()[0] ?? await phone.context.newPage();
    const lines = recordConsole(page);
    // http://localhost counts as a secure origin, as HTTPS does.
    await openPage(page, server.url.replace('127.0.0.1', 'localhost'), lines);
    const { build, files } = buildFiles(pageDir);
    assert.equal((await pageBuild(page)).build, build);
    await waitForWorker(page, build);
    const firstLoad = server.bytesSent();

    const cdp = await phone.context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'the manifest has no errors');

    // The reload asks the network for the page (unchanged: 304) and takes
    // everything else from the worker's cache.
    await reloadPage(page, lines);
    const reload = server.bytesSent() - firstLoad;
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
    assert.deepEqual((await pageBuild(page)).loaded, files);
    console.log(`figure: bytes over the wire: first load ${firstLoad} (with the worker's install), reload ${reload}`);
    assert.ok(firstLoad < 1800000, `the first load is compressed (${firstLoad} bytes)`);
    assert.ok(reload < 20000, `the reload comes from the cache (${reload} bytes)`);

    // No network at all: the browser is offline and the server is gone.
    await phone.context.setOffline(true);
    await server.close();
    await reloadPage(page, lines);
    assert.equal((await pageBuild(page)).build, build);
    await toMenu(page);
    await takeFirstLanguage(page);
    const run = await startRun(page);
    const after = await playTurn(page, run);
    assert.equal(after.turn, run.turn + 1, 'a turn was played offline');
  } finally {
    await phone.close();
    await server.close();
  }
});

// A second build of the page in `dir`: the same module with one more line, so
// every versioned file and the build's name change the way a release's would.
function repackage(dir) {
  const stage = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-stage-'));
  try {
    for (const name of readdirSync(dir)) {
      const match = /^index\.[0-9a-f]{16}\.(js|wasm|data)$/.exec(name);
      if (match) cpSync(path.join(dir, name), path.join(stage, `index.${match[1]}`));
    }
    writeFileSync(path.join(stage, 'index.js'), readFileSync(path.join(stage, 'index.js'), 'utf8') + '\n// the next release\n');
    execFileSync('python3', [path.join(sourceDir, 'web/package'), '--stage', stage, '--out', dir,
      '--page', path.join(sourceDir, 'web/shell.html'), '--worker', path.join(sourceDir, 'web/sw.js'),
      '--icon', path.join(sourceDir, 'assets/Sprites/Heroes/Knight.svg')], { stdio: 'pipe' });
  } finally {
    rmSync(stage, { recursive: true, force: true });
  }
}

test('a new build takes over whole at the next launch, online and then offline', { skip: (skip || !sourceDir) && 'the page or its sources are missing' }, async () => {
  const site = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-site-'));
  const served = path.join(site, 'page');
  cpSync(pageDir, served, { recursive: true });
  const server = await serveFolder(served);
  const phone = await launchPhoneProfile();
  try {
    const page = phone.context.pages()[0] ?? await phone.context.newPage();
    const lines = recordConsole(page);
    await openPage(page, server.url, lines);
    const first = buildFiles(served);
    await waitForWorker(page, first.build);

    repackage(served);
    const second = buildFiles(served);
    assert.notEqual(second.build, first.build);
    assert.equal(second.files.filter((name) => first.files.includes(name)).length, 2,
      'only the unchanged module and data keep their names');

    // The next launch shows the new build: its page from the network and its
    // files with it; its worker replaces the last build's cache.
    await reloadPage(page, lines);
    assert.deepEqual(await pageBuild(page), { build: second.build, loaded: second.files });
    await waitForWorker(page, second.build);
    assert.deepEqual(await cacheNames(page), [`tapcrawl-${second.build}`]);

    // Offline, the new build starts from its own cache.
    await phone.context.setOffline(true);
    await server.close();
    await reloadPage(page, lines);
    assert.deepEqual(await pageBuild(page), { build: second.build, loaded: second.files });
  } finally {
    await phone.close();
    await server.close();
    rmSync(site, { recursive: true, force: true });
  }
});

// python3 -m http.server on a free loopback port; resolves to { url, close }.
async function pythonServer(dir) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /port (\d+)/.exec(out);
      if (match) resolve(`http://127.0.0.1:${match[1]}/`);
    });
    child.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${out}`)));
  });
  return {
    url,
    close: async () => {
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.kill('SIGTERM');
      await new Promise((resolve) => child.once('exit', resolve));
    },
  };
}

test('served by python\'s http.server the page starts, installs its worker and starts offline', { skip }, async () => {
  const server = await pythonServer(pageDir);
  const phone = await launchPhoneProfile();
  try {
    const page = phone.context.pages()[0] ?? await phone.context.newPage();
    const lines = recordConsole(page);
    await openPage(page, server.url, lines);
    const { build, files } = buildFiles(pageDir);
    await waitForWorker(page, build);
    await phone.context.setOffline(true);
    await server.close();
    await reloadPage(page, lines);
    assert.deepEqual(await pageBuild(page), { build, loaded: files });
    await toMenu(page);
  } finally {
    await phone.close();
    await server.close();
  }
});
