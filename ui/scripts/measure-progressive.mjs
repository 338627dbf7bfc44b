// Times the progressive recompute in the page as a person meets it: the page's
// own work for an edit, and the edit to the next painted frame, in Debian's
// Chromium, against the built page in dist/ (or the folder DIST names). Times a
// plain JavaScript peer of the model in the same browser for comparison. Prints
// Markdown tables for docs/benchmarks.md. Not a test: it asserts nothing.
//
//   node scripts/measure-progressive.mjs            the sizes of the benchmark table
//   node scripts/measure-progressive.mjs sweep N T  every cap, first hand and format at N players, T squids
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { chromium } from '@playwright/test';

const port = 4188;
const repetitions = 7;

function startPreview() {
  const server = spawn(
    'npx',
    [
      'vite',
      'preview',
      '--strictPort',
      '--bypass-lock',
      '--host',
      '127.0.0.1',
      '--port',
      port,
      ...(process.env.DIST ? ['--outDir', process.env.DIST] : []),
    ],
    { cwd: new URL('..', import.meta.url), stdio: ['ignore', 'pipe', 'inherit'], detached: true },
  );
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      if (String(chunk).includes(`:${port}`)) resolve(server);
    });
    server.on('exit', (code) => reject(new Error(`vite preview ended with ${code}`)));
  });
}

// In the page: apply edits one after another (each a value typed or chosen, or
// with no value a click) and time them. `work`: per edit, until the page has
// recomputed and redrawn its document, which it does in a microtask queued by
// the edit, ahead of ours; a batch of edits run back to back keeps the
// browser's coarse clock (0.1 ms) from blurring it. `frame`, when asked for:
// until the frame after the last edit is painted; requestAnimationFrame runs
// just before the paint and a message posted from it arrives just after.
async function timeEdits([edits, toFrame]) {
  const start = performance.now();
  for (const [selector, value] of edits) {
    const control = document.querySelector(selector);
    if (value === null) control.click();
    else {
      control.value = value;
      const event = control.tagName === 'SELECT' ? 'change' : 'input';
      control.dispatchEvent(new Event(event, { bubbles: true }));
    }
    await null;
  }
  const work = (performance.now() - start) / edits.length;
  if (!toFrame) return { work };
  await new Promise((resolve) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(null);
    }),
  );
  return { work, frame: performance.now() - start };
}

const field = {
  players: '#progressive-num-players',
  total: '#progressive-total-squids',
  cap: '#progressive-max-squids',
  firstHand: '#progressive-first-hand-squids',
  format: '#progressive-penalty-format',
  multipliers: '#progressive-multipliers',
  preset: '#progressive-preset',
  addSquid: '[aria-label="One squid more for P1"]',
  removeSquid: '[aria-label="One squid fewer for P1"]',
};

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x < 10 ? x.toFixed(1) : x.toFixed(0)} ms`;

const fine = (x) => `${x < 1 ? x.toFixed(2) : x < 10 ? x.toFixed(1) : x.toFixed(0)} ms`;

// The machine's other work adds to some batches and never takes away, so the
// fastest batch is the closest to the page's own work; the median shows the spread.
const workCell = (work) => `${fine(Math.min(...work))} (${fine(median(work))})`;

/** Page work, fastest batch (median), then median and slowest time to the painted frame. */
const cells = (work, runs) => {
  const frames = runs.map((r) => r.frame);
  return `${workCell(work)} | ${ms(median(frames))} (${ms(Math.max(...frames))})`;
};

const batch = 10;
/** Page work of `repetitions` batches, each alternating the edits `a` and `b`. */
async function work(page, a, b) {
  const edits = Array.from({ length: batch }, (_, i) => (i % 2 ? b : a));
  const result = [];
  for (let i = 0; i < repetitions; i++)
    result.push((await page.evaluate(timeEdits, [edits, false])).work);
  return result;
}

const edit = (page, selector, value) =>
  page.evaluate(timeEdits, [[[selector, value === null ? null : String(value)]], true]);

/** Times of `repetitions` runs of `step`, each followed by `undo` when given. */
async function times(step, undo) {
  const result = [];
  for (let i = 0; i < repetitions; i++) {
    result.push(await step());
    if (undo) await undo();
  }
  return result;
}

/** Sets up a configuration (total last), with every count at 0. */
async function configure(page, { players, total, cap = 'inf', firstHand = 1, format = 'linear' }) {
  await edit(page, field.total, 1); // keeps the set-up edits cheap
  await edit(page, field.players, players);
  await edit(page, field.cap, cap);
  await edit(page, field.firstHand, firstHand);
  await edit(page, field.format, format);
  if (format === 'multiplier') await edit(page, field.multipliers, '1,1,2');
  await edit(page, field.total, total);
}

// A configuration change: the total typed again empties the memos and
// recomputes everything. A squid added to P1 keeps them; it is taken away again.
const configurationChange = async (page, total) => {
  const typed = [field.total, String(total)];
  return [await work(page, typed, typed), await times(() => edit(page, ...typed))];
};
const squidAdded = async (page) => [
  await work(page, [field.addSquid, null], [field.removeSquid, null]),
  await times(
    () => edit(page, field.addSquid, null),
    () => edit(page, field.removeSquid, null),
  ),
];

const presets = [
  '6+8 Low (3bb, 1,1,2)',
  '6+8 High (6bb, 1,1,2)',
  '7+9 Low (3bb, 1,1,2)',
  '7+9 High (6bb, 1,1,2)',
  '8+10 Low (3bb, 1,1,2)',
  '8+10 High (6bb, 1,1,2)',
  '6+9 Linear (5bb)',
  '8+10 Linear (6bb)',
];

// Sizes up to the ceilings: larger typed values are held at them in the page.
const sizes = [
  { name: '10 players, 20 squids, no cap', players: 10, total: 20 },
  { name: '10 players, 20 squids, cap 3', players: 10, total: 20, cap: 3 },
  { name: '12 players, 25 squids, no cap', players: 12, total: 25 },
];

const header = (first) => {
  console.log(
    `| ${first} | configuration change: page work, fastest (median) | to painted frame, median (slowest) | squid added: page work, fastest (median) | to painted frame, median (slowest) |`,
  );
  console.log('|---|---|---|---|---|');
};

async function benchmarkTable(page) {
  // A first pass lets the engine and the page warm up.
  await times(() => edit(page, field.preset, presets[0]));
  header('table');
  for (const name of presets) {
    // Another preset first each time, since choosing the one shown does nothing.
    const other = name === presets[0] ? presets[1] : presets[0];
    const changeWork = await work(page, [field.preset, name], [field.preset, other]);
    const change = await times(
      () => edit(page, field.preset, name),
      () => edit(page, field.preset, other),
    );
    await edit(page, field.preset, name);
    const [squidWork, squid] = await squidAdded(page);
    console.log(`| "${name}" | ${cells(changeWork, change)} | ${cells(squidWork, squid)} |`);
  }
  for (const size of sizes) {
    await configure(page, size);
    const [changeWork, change] = await configurationChange(page, size.total);
    const [squidWork, squid] = await squidAdded(page);
    console.log(`| ${size.name} | ${cells(changeWork, change)} | ${cells(squidWork, squid)} |`);
  }
}

// The plain JavaScript peer against the page, in the same browser and run: a
// configuration change at the sizes the peer can still manage (its seat-order
// memo of the expected payers outgrows memory at 10 players and 20 squids).
async function peerTable(page) {
  const source = await readFile(new URL('./progressive-peer.mjs', import.meta.url), 'utf8');
  await page.addScriptTag({
    type: 'module',
    content: `${source}\nglobalThis.progressivePeer = createPeer();`,
  });
  await page.waitForFunction(() => globalThis.progressivePeer);
  console.log(
    '| table, linear, 6 BB | page work, fastest (median) | JavaScript peer, fastest (median) | peer / page, fastest |',
  );
  console.log('|---|---|---|---|');
  for (const [players, total, runs] of [
    [6, 8, 5],
    [8, 10, 3],
  ]) {
    await configure(page, { players, total });
    const [pageWork] = await configurationChange(page, total);
    const peer = [];
    for (let i = 0; i < runs; i++)
      peer.push(
        await page.evaluate(
          ([n, t]) => {
            const people = Array.from({ length: n }, (_, i) => ({
              id: i,
              name: `P${i + 1}`,
              squidCount: 0,
            }));
            const config = {
              numPlayers: n,
              totalSquids: t,
              squidValue: 6,
              penaltyFormat: 'linear',
              multipliers: [1, 1, 2, 2, 3, 3, 4],
              firstHandSquids: 1,
              maxSquidsPerPlayer: Infinity,
            };
            const start = performance.now();
            globalThis.progressivePeer.recompute(people, config);
            return performance.now() - start;
          },
          [players, total],
        ),
      );
    const ratio = Math.min(...peer) / Math.min(...pageWork);
    console.log(
      `| ${players} players, ${total} squids | ${workCell(pageWork)} | ${workCell(peer)} | ×${ratio.toFixed(0)} |`,
    );
  }
}

// Every cap, first-hand count and format at one size, ranked by the fastest of
// the runs: the machine's other work adds to some runs, never takes away.
async function sweep(page, players, total) {
  const caps = ['inf', ...Array.from({ length: total }, (_, i) => i + 1)];
  const rows = [];
  for (const format of ['linear', 'multiplier'])
    for (const firstHand of [1, 2, 3])
      for (const cap of caps) {
        await configure(page, { players, total, cap, firstHand, format });
        const [work, runs] = await configurationChange(page, total);
        rows.push({
          what: `${format}, ${firstHand}, ${cap}`,
          work,
          runs,
          fastest: Math.min(...work),
        });
      }
  rows.sort((a, b) => b.fastest - a.fastest);
  console.log(
    `${players} players, ${total} squids: ${rows.length} configurations, the slowest five`,
  );
  console.log(
    '| format, first hand, cap | page work, fastest | page work, median | to painted frame, median (slowest) |',
  );
  console.log('|---|---|---|---|');
  for (const r of rows.slice(0, 5))
    console.log(`| ${r.what} | ${fine(r.fastest)} | ${cells(r.work, r.runs)} |`);
}

const server = await startPreview();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(`http://127.0.0.1:${port}/`);
  // The first state arrives drawn but inert, until the script takes it over.
  await page.locator('#root:not([inert])').waitFor();
  await page.getByRole('button', { name: 'Progressive' }).click();
  const [what, players, total] = process.argv.slice(2);
  if (what === 'sweep') await sweep(page, Number(players), Number(total));
  else {
    await benchmarkTable(page);
    console.log();
    await peerTable(page);
  }
} finally {
  await browser.close();
  process.kill(-server.pid);
}
