// Start-up benchmark: the time from navigation to the first drawn frame of
// the game's page and of the SDL smoke page (the same libraries with almost
// nothing of the game), measured in the same run on the same loopback server
// and headless Chromium, so the ratio between them says what the game itself
// adds. Each figure is the median of TAPCRAWL_BENCH_RUNS loads (default 9),
// the pages taken in turn. "cold" loads start in a fresh browser profile (no
// cache, no service worker); "warm" loads are a reload in the same profile.
import { serveFolder, launchBrowser, kPhone } from './lib.mjs';

const runs = Number(process.env.TAPCRAWL_BENCH_RUNS ?? 9);
const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const smokeDir = process.env.TAPCRAWL_SMOKE_DIR;

// Each page notes its first frame in ms since navigation started.
const kPages = {
  smoke: { path: 'smoke.html', mark: () => window.Module && window.Module.firstFrame },
  page: { path: '', mark: () => window.Module && window.Module.tapcrawlFrames && window.Module.tapcrawlFrames.SplashScene },
};

async function waitForMark(page, kind) {
  const handle = await page.waitForFunction(kPages[kind].mark, null, { timeout: 60000, polling: 10 });
  return handle.jsonValue();
}

// One cold load and one warm reload of `kind` in a fresh profile.
async function measure(browser, kind, url) {
  const context = await browser.newContext(kPhone);
  try {
    const page = await context.newPage();
    await page.goto(url + kPages[kind].path);
    const cold = await waitForMark(page, kind);
    // Give a service worker the moment it takes to install, as a player would.
    await page.waitForTimeout(1500);
    await page.reload();
    const warm = await waitForMark(page, kind);
    return { cold, warm };
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const servers = { smoke: await serveFolder(smokeDir), page: await serveFolder(pageDir) };
const browser = await launchBrowser();
const times = { smoke: { cold: [], warm: [] }, page: { cold: [], warm: [] } };
try {
  // One load of each first, not counted: the browser's own first start.
  for (const kind of ['smoke', 'page']) await measure(browser, kind, servers[kind].url);
  for (let i = 0; i < runs; ++i) {
    for (const kind of i % 2 ? ['page', 'smoke'] : ['smoke', 'page']) {
      const { cold, warm } = await measure(browser, kind, servers[kind].url);
      times[kind].cold.push(cold);
      times[kind].warm.push(warm);
    }
  }
} finally {
  await browser.close();
  await servers.smoke.close();
  await servers.page.close();
}
for (const load of ['cold', 'warm']) {
  const smoke = median(times.smoke[load]);
  const page = median(times.page[load]);
  console.log(`first frame, ${load}: page ${page.toFixed(0)} ms, smoke page ${smoke.toFixed(0)} ms, ` +
    `ratio ${(page / smoke).toFixed(2)} (median of ${runs})`);
}
