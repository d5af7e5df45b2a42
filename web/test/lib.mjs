// Shared pieces of the browser tests: a static file server on loopback and a
// headless Chromium with a phone's touch screen.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// A file whose name carries its contents' hash (index.0123456789abcdef.js).
const kVersioned = /\.[0-9a-f]{16}\./;

// Serves `root` on 127.0.0.1 at a free port the way docs/static-hosting.md
// sets up a static host: a precompressed sibling (.br, else .gz) when the
// browser accepts it, versioned files cached for good, everything else
// revalidated every time (ETag, 304). Paths that leave the folder are
// refused. Returns { url, bytesSent(), close }; bytesSent counts every byte
// written to the browser, headers included.
export async function serveFolder(root) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://127.0.0.1');
      let file = path.resolve(base, '.' + decodeURIComponent(url.pathname));
      if (file !== base && !file.startsWith(base + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const info = await stat(file);
      const headers = {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': kVersioned.test(path.basename(file)) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      const accepted = req.headers['accept-encoding'] ?? '';
      let body = file;
      for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
        if (await stat(file + suffix).then((s) => s.isFile(), () => false)) {
          body = file + suffix;
          headers['Content-Encoding'] = encoding;
          break;
        }
      }
      headers.ETag = `"${info.size.toString(16)}-${info.mtimeMs.toString(16)}-${headers['Content-Encoding'] ?? 'identity'}"`;
      if (req.headers['if-none-match'] === headers.ETag) {
        res.writeHead(304, headers).end();
        return;
      }
      res.writeHead(200, headers);
      res.end(await readFile(body));
    } catch {
      res.writeHead(404).end();
    }
  });
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => closedBytes + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// Sound waits for the player, as on a phone: under this policy a page's
// audio starts only once the page has had a gesture that counts as user
// activation (the end of a tap, a click, a key; not a touch going down).
// ("user-gesture-required" holds back media elements but lets a page's own
// audio context start.)
function browserArgs() {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A headless Chromium; the sandbox is left off only when running as root,
// where Chromium refuses to start with it.
export async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: browserArgs() });
}

// A headless Chromium with a profile of its own on disk, as a player's
// browser is (a page in a throwaway profile cannot be installed), showing a
// phone. Returns { context, close }.
export async function launchPhoneProfile() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args: browserArgs(), ...kPhone,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A phone held in portrait: 390 x 844 CSS pixels at device scale 3, touch.
export const kPhone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// Collects the page's console lines so a test can wait for one and print all
// of them when it fails.
export function recordConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  return lines;
}

export async function waitForLine(lines, pattern, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const found = lines.find((line) => pattern.test(line));
    if (found) return found;
    const error = lines.find((line) => line.startsWith('pageerror:') || /Aborted|RuntimeError/.test(line));
    if (error) throw new Error(`page failed: ${error}`);
    if (Date.now() - start > timeoutMs) throw new Error(`no console line matching ${pattern} in ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The game's answer to an automation question (see WebProbe).
export const probe = (page, query) =>
  page.evaluate((q) => JSON.parse(Module.UTF8ToString(Module.ccall('tapcrawl_probe', 'number', ['string'], [q]))), query);

export async function waitFor(what, check, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// tapcrawl-server (TAPCRAWL_SERVER) on a free loopback port with a throwaway
// database and the options `extraArgs` (e.g. --static FOLDER). Returns
// { url, log, close }; the url has no trailing slash.
export async function startServer(extraArgs) {
  const data = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-web-'));
  const child = spawn(process.env.TAPCRAWL_SERVER, ['--db', `sqlite:${path.join(data, 'service.sqlite')}`, '--listen', '127.0.0.1:0',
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

// From the splash screen to the menu by a tap on the guest button.
export async function enterAsGuest(page) {
  await waitFor('the splash screen', async () => (await probe(page, 'scene')).scene === 'SplashScene');
  const guest = await waitFor('the guest button', async () => (await probe(page, 'object:Anonymous')).rect);
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (guest[0] + guest[2] / 2) * box.width, box.y + (guest[1] + guest[3] / 2) * box.height);
  await waitFor('the menu', async () => (await probe(page, 'scene')).scene === 'MenuScene');
}

// The game services' credential the page keeps in the player's data, once it is there.
export const keptCredential = (page) => waitFor('the kept credential', () => page.evaluate(() => {
  try {
    return JSON.parse(Module.FS.readFile('/persist/tapcrawl/games_credential.json', { encoding: 'utf8' }));
  } catch {
    return null;
  }
}));
