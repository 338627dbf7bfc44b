// Times the progressive recompute in the page as a person meets it: from the
// edit to the next painted frame, in Debian's Chromium, against the built page
// in dist/. Prints Markdown tables for docs/benchmarks.md. Not a test: it
// asserts nothing.
//
//   node scripts/measure-progressive.mjs            the sizes of the benchmark table
//   node scripts/measure-progressive.mjs sweep N T  every cap, first hand and format at N players, T squids
import { spawn } from 'node:child_process';
import { chromium } from '@playwright/test';

const port = 4188;
const repetitions = 5;

function startPreview() {
  const server = spawn(
    'npx',
    ['vite', 'preview', '--strictPort', '--bypass-lock', '--host', '127.0.0.1', '--port', port],
    { cwd: new URL('..', import.meta.url), stdio: ['ignore', 'pipe', 'inherit'], detached: true },
  );
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      if (String(chunk).includes(`:${port}`)) resolve(server);
    });
    server.on('exit', (code) => reject(new Error(`vite preview ended with ${code}`)));
  });
}

// In the page: apply an edit (a value typed or chosen, or with no value a
// click) and time it twice. `script`: until the page has recomputed and redrawn
// its document, which it does in a microtask queued by the edit, ahead of ours.
// `frame`: until the next frame is painted; requestAnimationFrame runs just
// before the paint and a message posted from it arrives just after.
async function timeEdit([selector, value]) {
  const control = document.querySelector(selector);
  const start = performance.now();
  if (value === null) control.click();
  else {
    control.value = value;
    const event = control.tagName === 'SELECT' ? 'change' : 'input';
    control.dispatchEvent(new Event(event, { bubbles: true }));
  }
  await null;
  const script = performance.now() - start;
  await new Promise((resolve) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = resolve;
      channel.port2.postMessage(null);
    }),
  );
  return { script, frame: performance.now() - start };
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

/** Median script time, then median and slowest time to the painted frame. */
const cells = (runs) => {
  const frames = runs.map((r) => r.frame);
  const script = ms(median(runs.map((r) => r.script)));
  return `${script} | ${ms(median(frames))} (${ms(Math.max(...frames))})`;
};

const edit = (page, selector, value) =>
  page.evaluate(timeEdit, [selector, value === null ? null : String(value)]);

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
const configurationChange = (page, total) => times(() => edit(page, field.total, total));
const squidAdded = (page) =>
  times(
    () => edit(page, field.addSquid, null),
    () => edit(page, field.removeSquid, null),
  );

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
    `| ${first} | configuration change: script | to painted frame, median (slowest) | squid added: script | to painted frame |`,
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
    const change = await times(
      () => edit(page, field.preset, name),
      () => edit(page, field.preset, other),
    );
    await edit(page, field.preset, name);
    console.log(`| "${name}" | ${cells(change)} | ${cells(await squidAdded(page))} |`);
  }
  for (const size of sizes) {
    await configure(page, size);
    const change = await configurationChange(page, size.total);
    console.log(`| ${size.name} | ${cells(change)} | ${cells(await squidAdded(page))} |`);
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
        const runs = await configurationChange(page, total);
        rows.push({
          what: `${format}, ${firstHand}, ${cap}`,
          runs,
          fastest: Math.min(...runs.map((r) => r.script)),
        });
      }
  rows.sort((a, b) => b.fastest - a.fastest);
  console.log(
    `${players} players, ${total} squids: ${rows.length} configurations, the slowest five`,
  );
  console.log(
    '| format, first hand, cap | script, fastest | script, median | to painted frame, median (slowest) |',
  );
  console.log('|---|---|---|---|');
  for (const r of rows.slice(0, 5))
    console.log(`| ${r.what} | ${ms(r.fastest)} | ${cells(r.runs)} |`);
}

const server = await startPreview();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.getByRole('button', { name: 'Progressive' }).click();
  const [what, players, total] = process.argv.slice(2);
  if (what === 'sweep') await sweep(page, Number(players), Number(total));
  else await benchmarkTable(page);
} finally {
  await browser.close();
  process.kill(-server.pid);
}
