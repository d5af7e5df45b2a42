// The day's challenge on a phone against a real tapcrawl-server: a player
// with an account opens the daily from the menu, plays it to the hero's
// death and sees its place in the day's ranking, opens that ranking and
// watches the run to its end, whose board is the board the simulator reaches
// replaying the same log; the day's second attempt is refused, and the link
// a player shares (?watch=<run id>) opens straight into watching the run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, kPhone, probe, recordConsole, startServer, waitFor, waitForLine } from './lib.mjs';
import { shoot, tapObject, tapRect, toMenu, waitForObject, waitForScene } from './play-kit.mjs';

const pageDir = process.env.TAPCRAWL_PAGE_DIR;
const serverBin = process.env.TAPCRAWL_SERVER;
const simBin = path.join(process.env.TAPCRAWL_SOURCE_DIR ?? '', 'build', 'tapcrawl-sim');
const ready = pageDir && existsSync(path.join(pageDir, 'index.html')) && serverBin && existsSync(serverBin) &&
  existsSync(simBin);
const skip = !ready && 'the page, tapcrawl-server or tapcrawl-sim is not built';

const kMonster = 2;
const text = async (page, name) => (await probe(page, `text:${name}`)).text ?? null;
const waitForText = (page, name, pattern, timeoutMs = 20000) =>
  waitFor(`the text of ${name} to match ${pattern}`, async () => {
    const shown = await text(page, name);
    return shown !== null && pattern.test(shown) ? shown : null;
  }, timeoutMs);

// Types into the account dialog's field `name` through the page's input.
async function typeInto(page, name, value) {
  await tapObject(page, name);
  await page.waitForTimeout(200);
  await page.keyboard.type(value);
}

// From the splash screen to the menu with a new account, past the first launch's language question.
async function createAccount(page, name, language) {
  await waitForScene(page, 'SplashScene');
  await tapObject(page, 'Account');
  await waitForObject(page, 'Password');
  await typeInto(page, 'Name', name);
  await typeInto(page, 'Password', 'daily-pass-1234');
  await tapObject(page, 'Create');
  await waitFor('the menu', async () => (await probe(page, 'scene')).scene === 'MenuScene', 30000);
  await tapObject(page, `Option${language}`);
  await tapObject(page, 'Apply');
  await page.waitForTimeout(300);
}

// Taps the cards next to the hero, monsters first, until the hero dies; an
// offer between levels is answered by its free gift (the last of its four
// slots). Answers the run then.
async function playToDeath(page) {
  let run = await waitFor('a board with a hero', async () => {
    const now = await probe(page, 'run');
    return now.cards && now.cards.some((card) => card.hero) ? now : null;
  });
  let stalled = 0;
  for (let attempt = 0; run.heroAlive; ++attempt) {
    if (stalled > 40) {
      await shoot(page, 'daily-stalled');
      throw new Error(`play stalled at turn ${run.turn}`);
    }
    if ((await probe(page, 'object:ItemBuyDialog')).rect) {
      const items = (await probe(page, 'object:Items')).rect;
      await tapRect(page, [items[0] + items[2] * 0.75, items[1], items[2] / 4, items[3]]);
      await tapObject(page, 'OK');
      await page.waitForTimeout(800);
      run = await probe(page, 'run');
      ++stalled;
      continue;
    }
    const neighbours = run.cards.filter((card) => card.neighbour);
    const monsters = neighbours.filter((card) => card.type === kMonster);
    const targets = monsters.length ? monsters : neighbours;
    if (targets.length) await tapRect(page, targets[attempt % targets.length].rect);
    const before = run.turn;
    run = await waitFor('the turn to pass', async () => {
      const now = await probe(page, 'run');
      return now.turn > before || !now.heroAlive ? now : null;
    }, 1500).catch(() => probe(page, 'run'));
    stalled = run.turn > before ? 0 : stalled + 1;
  }
  return run;
}

// The menu offers to continue no run: the run left was finished and filed.
async function assertNoResumeOffer(page) {
  await page.waitForTimeout(500);
  assert.equal((await probe(page, 'object:Yes')).rect, undefined, 'the menu offers to continue a finished run');
}

// The board as both the page and the simulator describe it: the counters and each card's cell and health.
const pageBoard = (run) => ({
  turn: run.turn, level: run.level, score: run.score, kills: run.kills,
  cells: run.cards.map(({ row, col, hp }) => ({ row, col, hp })).sort((a, b) => a.row - b.row || a.col - b.col),
});
const simBoard = (state) => ({
  turn: state.turn, level: state.level, score: state.score, kills: state.kill,
  cells: state.cells.filter((cell) => cell.kind !== null && cell.state !== 'Destroy')
    .map((cell) => ({ row: cell.cell[0], col: cell.cell[1], hp: cell.hp }))
    .sort((a, b) => a.row - b.row || a.col - b.col),
});

// JSON of the service, with its 64-bit seeds kept whole as strings (a
// JavaScript number would round them), and back.
const parseKeepingSeeds = (text) => JSON.parse(text.replace(/"seed":\s*(\d+)/g, '"seed":"$1"'));
const stringifyWithSeeds = (value) => JSON.stringify(value).replace(/"seed":"(\d+)"/g, '"seed":$1');
const getJson = async (url) => parseKeepingSeeds(await (await fetch(url)).text());

// The simulator's replay of a run log, checking every state hash the page
// recorded: its final state report.
function replay(log) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'tapcrawl-daily-'));
  try {
    const file = path.join(dir, 'run.json');
    writeFileSync(file, stringifyWithSeeds(log));
    return JSON.parse(execFileSync(simBin, ['replay', file, '--check'], { encoding: 'utf8' }));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Watches the run on screen to its end, fast; answers the board it ends on and who played it.
async function watchToEnd(page) {
  await waitForScene(page, 'MainScene');
  await waitForObject(page, 'WatchEnd');
  await tapObject(page, 'WatchEnd');
  const watch = await waitFor('the watch to end', async () => {
    const now = await probe(page, 'watch');
    return now.finished ? now : null;
  }, 120000);
  assert.equal(watch.shown, watch.total);
  await page.waitForTimeout(1000);
  return { ...(await probe(page, 'run')), player: watch.player };
}

test('a daily is played, ranked, watched and refused a second time on a phone', { skip, timeout: 900000 }, async () => {
  const server = await startServer(['--static', pageDir]);
  const browser = await launchBrowser();
  let page = null;
  try {
    const context = await browser.newContext(kPhone);
    page = await context.newPage();
    const lines = recordConsole(page);
    await page.goto(server.url);
    await waitForLine(lines, /^web: first frame of /);
    await createAccount(page, 'Dana', 0);

    // The daily button is ready and tells the time to the next daily.
    const note = await waitForText(page, 'Note', /^Ready · \d+h \d+m left$/);
    const day = await getJson(`${server.url}/v1/daily`);
    const [hours, minutes] = note.match(/(\d+)h (\d+)m/).slice(1).map(Number);
    assert.ok(Math.abs(hours * 60 + minutes - Math.ceil(day.ends_in / 60)) <= 2, `${note} for ${day.ends_in} s`);
    await shoot(page, 'daily-menu-ENG');

    // Into the day's run: the day's hero on the day's seed.
    await tapObject(page, 'Daily');
    await waitForScene(page, 'MainScene');
    await tapObject(page, 'Close');
    await playToDeath(page);

    // The result dialog shows the run's place in the day's ranking: the first.
    const dailyRank = await waitForText(page, 'DailyRank', /^Daily rank #\d+ \(\d{4}-\d\d-\d\d\)$/);
    assert.equal(dailyRank, `Daily rank #1 (${day.date})`);
    await shoot(page, 'daily-result-ENG');
    const ranking = await getJson(`${server.url}/v1/daily/${day.date}/ranking`);
    assert.equal(ranking.top.length, 1);
    const runId = ranking.top[0].run_id;
    assert.ok(runId, 'the ranking names the run');

    // Back in the menu the attempt is used; the button leads to the daily ranking.
    await tapObject(page, 'Prepare');
    await waitForScene(page, 'PrepareScene');
    await page.keyboard.press('Escape');
    await waitForScene(page, 'MenuScene');
    await waitForText(page, 'Note', /^See the ranking · next in \d+h \d+m$/);
    await assertNoResumeOffer(page);
    await tapObject(page, 'Daily');
    await waitForScene(page, 'ScoreScene');
    await waitForText(page, 'Watch', /Watch/);
    await page.waitForTimeout(500);
    await shoot(page, 'daily-ranking-ENG');

    // The row watches the run to its end, on the board the simulator's replay of its log reaches.
    await tapObject(page, 'Button');
    const watched = await watchToEnd(page);
    await shoot(page, 'daily-watch-ENG');
    const shared = await getJson(`${server.url}/v1/runs/${runId}`);
    assert.equal(shared.display_name, 'Dana');
    assert.equal(shared.daily, day.date);
    assert.equal(shared.log.seed, day.seed, 'the run was played on the day\'s seed');
    assert.equal(shared.log.hero, day.hero, 'and with the day\'s hero');
    assert.ok(!('ticket' in shared.log), 'the shared log carries no ticket');
    const replayed = replay(shared.log);
    assert.equal(replayed.divergence, null);
    assert.ok(replayed.hashes_checked > 0, 'the page\'s state hashes were checked');
    assert.deepEqual(pageBoard(watched), simBoard(replayed));
    assert.equal(watched.player, 'Dana');

    // Leaving the watch returns to the ranking; the day's second attempt is refused.
    await page.keyboard.press('Escape');
    await waitForScene(page, 'ScoreScene');
    await page.keyboard.press('Escape');
    await waitForScene(page, 'MenuScene');
    const tickets = () => server.log.filter((line) => line.startsWith('POST /v1/runs/ticket')).length;
    lines.length = 0;
    await page.reload();
    await waitForLine(lines, /^web: first frame of /);
    await waitForScene(page, 'SplashScene');
    await tapObject(page, 'Account');
    await waitForScene(page, 'MenuScene');
    await waitForText(page, 'Note', /^See the ranking/);
    await assertNoResumeOffer(page);
    const asked = tickets();
    await tapObject(page, 'Daily');
    await waitForScene(page, 'ScoreScene');
    assert.equal(tickets(), asked, 'no second daily ticket is asked for');

    // Another player, a guest in Korean: the daily is off for a guest and says
    // why; the daily ranking lists the run; the shared link opens the page
    // straight into watching it, and back leaves to the menu.
    const viewer = await context.browser().newContext(kPhone);
    const other = await viewer.newPage();
    const otherLines = recordConsole(other);
    await other.goto(server.url);
    await waitForLine(otherLines, /^web: first frame of /);
    await toMenu(other);
    await tapObject(other, 'Option1');
    await tapObject(other, 'Apply');
    await waitForText(other, 'Note', /로그인/);
    await shoot(other, 'daily-menu-guest-KOR');
    await tapObject(other, 'Score');
    await waitForScene(other, 'ScoreScene');
    await tapObject(other, 'TabDaily');
    await waitForText(other, 'Watch', /보기/);
    await other.waitForTimeout(500);
    await shoot(other, 'daily-ranking-KOR');

    otherLines.length = 0;
    await other.goto(`${server.url}/?watch=${runId}`);
    await waitForLine(otherLines, /^web: first frame of /);
    const linked = await watchToEnd(other);
    assert.equal(linked.player, 'Dana');
    assert.deepEqual(pageBoard(linked), pageBoard(watched));
    await shoot(other, 'daily-watch-KOR');
    await other.goBack();
    await waitForScene(other, 'MenuScene');
    await viewer.close();
  } catch (error) {
    if (page) await shoot(page, 'daily-failed').catch(() => {});
    error.message += `\nservice log:\n${server.log.slice(-40).join('\n')}`;
    throw error;
  } finally {
    await browser.close();
    await server.close();
  }
});
