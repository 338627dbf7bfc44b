// Times the page as a mid-range phone meets it: a tap or a key to the next painted
// frame (the browser's Event Timing), in Debian's Chromium as a 390×844 phone
// with touch, at the CPU's own speed and slowed four times, with 12 players (and
// 25 squids). Where the time goes: Chromium's counters (script, style, layout)
// over each batch, and at ×4 a trace of the main thread (style, layout, paint).
// Builds named on the command line are measured interleaved in one run, so a
// before and an after meet the same load; beside them a floor page, whose one
// button changes its colour, shows what any tap costs in this browser. Prints Markdown tables for
// docs/benchmarks.md. Not a test: it asserts nothing.
//
//   node scripts/measure-phone.mjs [label=folder ...]   default: after=../dist
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { loadavg, cpus } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { chromium } from '@playwright/test';

const taps = Number(process.env.TAPS ?? 40);
const rounds = Number(process.env.ROUNDS ?? 2);

const builds = (process.argv.slice(2).length ? process.argv.slice(2) : ['after=../dist']).map(
  (arg) => {
    const [label, folder] = arg.split('=');
    return { label, folder: resolve(new URL('..', import.meta.url).pathname, folder) };
  },
);

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

/** A plain static server of one folder on a free port of the loopback. */
function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (path === '/floor.html')
      return response.writeHead(200, { 'content-type': 'text/html' }).end(floorPage);
    const file = join(folder, path === '/' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': types[extname(file)] ?? 'text/plain' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) =>
    server.listen(0, '127.0.0.1', () =>
      done({ server, url: `http://127.0.0.1:${server.address().port}/` }),
    ),
  );
}

// The floor: a page with one button that changes its colour on a tap, as a tile
// does, and nothing else. What it takes is what any tap in this browser takes.
const floorPage = `<!doctype html><html><head><meta name="viewport" content="width=device-width">
<style>body{margin:0;background:#1a1a2e}button{margin:4rem;width:8rem;height:4rem;border:0;background:#1a1a2e;color:#eee}
button.on{background:#00a63e}</style></head><body><main id="root">
<button onclick="this.classList.toggle('on')">P1</button></main></body></html>`;

// In the page: every interaction's duration (input to the next paint, in steps of
// 8 ms) and its handlers' own time, kept from the moment it is called.
function observe() {
  const seen = new Map();
  window.__interactions = seen;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (!e.interactionId) continue;
      const s = seen.get(e.interactionId) ?? { duration: 0, handlers: 0 };
      s.duration = Math.max(s.duration, e.duration);
      s.handlers += e.processingEnd - e.processingStart;
      seen.set(e.interactionId, s);
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: false });
}

const settled = (page) =>
  page.evaluate(
    () =>
      new Promise((done) =>
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 60))),
      ),
  );

async function typeInto(page, selector, text) {
  await page.evaluate(
    ([selector, text]) => {
      const field = document.querySelector(selector);
      field.value = text;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    },
    [selector, text],
  );
  await settled(page);
}

async function choose(page, selector, value) {
  await page.selectOption(selector, value);
  await settled(page);
}

const mode = (page, name) => page.getByRole('button', { name, exact: true }).tap();

async function tapCentre(page, locator) {
  const box = await locator.boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// Each action: how its table is set up, then one step of the batch (i counts the steps).
const progressive12 = async (page) => {
  await mode(page, 'Progressive');
  await typeInto(page, '#progressive-total-squids', '1');
  await typeInto(page, '#progressive-num-players', '12');
  await typeInto(page, '#progressive-total-squids', '25');
};

const actions = [
  {
    name: 'progressive 12×25, squid "+"/"−" tapped',
    setUp: progressive12,
    step: async (page, i) => {
      const name = i % 2 ? 'One squid fewer for P1' : 'One squid more for P1';
      const button = page.getByRole('button', { name, exact: true });
      await button.scrollIntoViewIfNeeded();
      await tapCentre(page, button);
    },
  },
  {
    name: 'progressive 12×25, squid value typed',
    setUp: async (page) => {
      await progressive12(page);
      await page.locator('#progressive-squid-value').tap();
      await page.keyboard.press('End');
      await settled(page);
    },
    step: (page, i) => page.keyboard.press(i % 2 ? 'Backspace' : '5'),
  },
  {
    name: 'bounty, tile tapped',
    setUp: async (page) => {
      await mode(page, 'Bounty');
      await typeInto(page, '#bounty-num-players', '12');
    },
    step: async (page, i) => {
      const tile = page.getByRole('button', { name: new RegExp(`^P${i % 2 ? 5 : 3} `) });
      await tile.scrollIntoViewIfNeeded();
      await tapCentre(page, tile);
    },
  },
  {
    name: 'traditional, tile tapped',
    setUp: async (page) => {
      await typeInto(page, '#traditional-num-players', '12');
    },
    step: async (page, i) => {
      const tile = page.getByRole('button', { name: new RegExp(`^P${(i % 6) + 1} `) });
      await tile.scrollIntoViewIfNeeded();
      await tapCentre(page, tile);
    },
  },
];

const floor = {
  name: 'floor: a page whose one button changes its colour, tapped',
  page: 'floor.html',
  setUp: async () => {},
  step: (page) => tapCentre(page, page.getByRole('button', { name: 'P1' })),
};

// The presets' own tables: a tile tapped (a squid, or the button) on each.
const presetTable = (modeName, select, preset, tileName) => ({
  name: `${modeName.toLowerCase()} "${preset}", tile tapped`,
  setUp: async (page) => {
    if (modeName !== 'Traditional') await mode(page, modeName);
    await choose(page, select, preset);
  },
  step: async (page, i) => {
    const tile = page.getByRole('button', { name: tileName(i) });
    await tile.scrollIntoViewIfNeeded();
    await tapCentre(page, tile);
  },
  presets: true,
});

// Each mode's presets, as its drop-down lists them (the page is asked, once).
async function presetTables(browser, url) {
  const context = await browser.newContext({ hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => !document.getElementById('root').hasAttribute('inert'));
  const options = async (select) =>
    page.locator(`${select} option:not([disabled])`).evaluateAll((all) => all.map((o) => o.value));
  const tables = [];
  const seat = (n) => new RegExp(`^P${n} `);
  for (const p of await options('#traditional-preset'))
    tables.push(presetTable('Traditional', '#traditional-preset', p, (i) => seat((i % 4) + 1)));
  await mode(page, 'Progressive');
  for (const p of await options('#progressive-preset'))
    tables.push(
      presetTable('Progressive', '#progressive-preset', p, (i) =>
        i % 2 ? 'One squid fewer for P1' : 'One squid more for P1',
      ),
    );
  await mode(page, 'Bounty');
  for (const p of await options('#bounty-preset'))
    tables.push(presetTable('Bounty', '#bounty-preset', p, (i) => seat(i % 2 ? 5 : 3)));
  await context.close();
  return tables;
}

const counters = ['ScriptDuration', 'RecalcStyleDuration', 'LayoutDuration', 'TaskDuration'];
const counts = ['RecalcStyleCount', 'LayoutCount'];

async function metrics(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// Main-thread time by kind, from a trace of the renderer's main thread.
const traceKinds = {
  script: ['FunctionCall', 'EventDispatch', 'TimerFire', 'FireAnimationFrame', 'RunMicrotasks'],
  style: ['UpdateLayoutTree', 'RecalculateStyles'],
  layout: ['Layout'],
  paint: ['PrePaint', 'Paint', 'Layerize', 'UpdateLayer', 'PaintImage'],
};

// The page's main thread: of the renderers' main threads in the trace, the busiest.
function pageThread(events) {
  const busy = new Map();
  for (const e of events)
    if (e.ph === 'X' && e.name === 'RunTask') {
      const key = `${e.pid}:${e.tid}`;
      busy.set(key, (busy.get(key) ?? 0) + (e.dur ?? 0));
    }
  const mains = events
    .filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`);
  const key = mains.sort((a, b) => (busy.get(b) ?? 0) - (busy.get(a) ?? 0))[0];
  return events
    .filter((e) => e.ph === 'X' && `${e.pid}:${e.tid}` === key)
    .sort((a, b) => a.ts - b.ts);
}

function traceTimes(main) {
  const totals = Object.fromEntries(Object.keys(traceKinds).map((k) => [k, 0]));
  // Only outermost events of a kind count, so nested ones are not counted twice.
  const open = Object.fromEntries(Object.keys(traceKinds).map((k) => [k, -1]));
  for (const e of main) {
    for (const [kind, names] of Object.entries(traceKinds)) {
      if (!names.includes(e.name) || e.ts < open[kind]) continue;
      totals[kind] += (e.dur ?? 0) / 1000;
      open[kind] = e.ts + (e.dur ?? 0);
    }
  }
  return totals;
}

const dispatched = (e, types) => e.name === 'EventDispatch' && types.includes(e.args?.data?.type);

/**
 * For each step, the main thread's busy time from the input's first event (the
 * finger's touchstart, the key's keydown) to the end of the frame that shows its
 * answer, the first frame begun after its click or input event: what a tap costs
 * the thread, free of where it fell in the frame and of the 8 ms steps.
 */
function toTheFrame(main) {
  const starts = main.filter((e) => dispatched(e, ['touchstart', 'keydown']));
  const spans = [];
  for (const [i, start] of starts.entries()) {
    const next = starts[i + 1]?.ts ?? Infinity;
    const answer = main.find(
      (e) => e.ts > start.ts && e.ts < next && dispatched(e, ['click', 'input']),
    );
    const frame =
      answer &&
      main.find((e) => e.ts > answer.ts && e.ts < next && e.name === 'ProxyMain::BeginMainFrame');
    if (!frame) continue;
    const end = frame.ts + frame.dur;
    let busy = 0;
    let upTo = start.ts;
    for (const task of main) {
      if (task.name !== 'RunTask' || task.ts >= end || task.ts + task.dur <= upTo) continue;
      busy += Math.min(task.ts + task.dur, end) - Math.max(task.ts, upTo);
      upTo = Math.min(task.ts + task.dur, end);
    }
    spans.push(busy / 1000);
  }
  return spans;
}

const percentile = (sorted, p) =>
  sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];

/** One batch of an action at one CPU rate: durations, handler time, counters, trace. */
async function batch(browser, url, action, rate, n, traced) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  await page.goto(url + (action.page ?? ''));
  await page.waitForFunction(() => !document.getElementById('root').hasAttribute('inert'));
  await action.setUp(page);
  await page.evaluate(observe);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // A first step warms the page up; it is not counted.
  await action.step(page, 1);
  await settled(page);
  await page.evaluate(() => window.__interactions.clear());
  if (traced)
    await browser.startTracing(page, {
      categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'cc'],
    });
  const before = await metrics(cdp);
  for (let i = 0; i < n; i++) {
    // Each step waits a random part of a frame first, so the steps meet the frame
    // at every phase instead of at one the pacing happens to keep.
    await new Promise((done) => setTimeout(done, Math.random() * 16.7));
    await action.step(page, i);
    await settled(page);
  }
  const after = await metrics(cdp);
  const main = traced ? pageThread(JSON.parse(await browser.stopTracing()).traceEvents) : null;
  const seen = await page.evaluate(() => [...window.__interactions.values()]);
  const elements = await page.evaluate(() => document.getElementsByTagName('*').length);
  await context.close();
  // Interactions painted within 16 ms are not reported: they count as 8 ms.
  const durations = [
    ...seen.map((s) => s.duration),
    ...Array(Math.max(0, n - seen.length)).fill(8),
  ];
  // The durations come in seconds, the counts as they are.
  const per = (name, scale) => ((after[name] - before[name]) * scale) / n;
  return {
    durations,
    handlers: seen.map((s) => s.handlers),
    counters: Object.fromEntries([
      ...counters.map((c) => [c, per(c, 1000)]),
      ...counts.map((c) => [c, per(c, 1)]),
    ]),
    trace: main && Object.fromEntries(Object.entries(traceTimes(main)).map(([k, v]) => [k, v / n])),
    toTheFrame: main ? toTheFrame(main) : [],
    elements,
  };
}

const load = () => loadavg()[0].toFixed(1);
const ms = (x) => (x <= 8 ? '≤8' : x.toFixed(0));
const fine = (x) => x.toFixed(1);

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run'],
});
const served = await Promise.all(builds.map((b) => serve(b.folder)));
const started = new Date();
const loads = [load()];
console.log(
  `Measured ${started.toISOString().slice(0, 16).replace('T', ' ')} UTC, ${cpus().length} cores, ` +
    `load average ${loads[0]} at the start; ${taps} taps or keys per action, build and rate in each of ${rounds} rounds, builds interleaved.\n`,
);

const results = new Map();
const keep = (key, r) => {
  const all = results.get(key) ?? [];
  all.push(r);
  results.set(key, all);
};

async function run(list, n, roundsHere) {
  for (let round = 0; round < roundsHere; round++) {
    for (const action of list) {
      for (const rate of [1, 4]) {
        for (const [b, build] of builds.entries()) {
          const traced = rate === 4 && round === 0;
          keep(
            `${action.name}|${rate}|${build.label}`,
            await batch(browser, served[b].url, action, rate, n, traced),
          );
        }
      }
    }
    loads.push(load());
  }
}

function table(list) {
  console.log(
    '| action | build | CPU as is: p50 / p98 | CPU ×4: p50 / p98 | handlers at ×4: p50 / p98 | main thread to the frame at ×4: p50 / p98 | at ×4 per step: script, style (recalcs), layout (layouts) | trace at ×4: script, style, layout, paint | elements |',
  );
  console.log('|---|---|---|---|---|---|---|---|---|');
  for (const action of list) {
    for (const build of builds) {
      const at = (rate) => results.get(`${action.name}|${rate}|${build.label}`);
      const merged = (rate, field) =>
        at(rate)
          .flatMap((r) => r[field])
          .sort((a, b) => a - b);
      const cell = (sorted, f = ms) =>
        `${f(percentile(sorted, 0.5))} / ${f(percentile(sorted, 0.98))}`;
      const four = at(4);
      const mean = (name) => four.reduce((s, r) => s + r.counters[name], 0) / four.length;
      const handlers = merged(4, 'handlers');
      const toFrame = merged(4, 'toTheFrame');
      const trace = four.find((r) => r.trace)?.trace;
      console.log(
        `| ${action.name} | ${build.label} | ${cell(merged(1, 'durations'))} | ${cell(merged(4, 'durations'))} | ` +
          `${handlers.length ? cell(handlers, fine) : '–'} | ` +
          `${toFrame.length ? cell(toFrame, fine) : '–'} | ` +
          `${fine(mean('ScriptDuration'))}, ${fine(mean('RecalcStyleDuration'))} (${fine(mean('RecalcStyleCount'))}), ${fine(mean('LayoutDuration'))} (${fine(mean('LayoutCount'))}) | ` +
          `${trace ? `${fine(trace.script)}, ${fine(trace.style)}, ${fine(trace.layout)}, ${fine(trace.paint)}` : '–'} | ${four[0].elements} |`,
      );
    }
  }
}

const only = process.env.ONLY;
const chosen = (list) => (only ? list.filter((a) => a.name.includes(only)) : list);
await run(chosen([floor, ...actions]), taps, rounds);
const presetList =
  process.env.PRESETS === '0' ? [] : chosen(await presetTables(browser, served[0].url));
if (presetList.length) await run(presetList, Math.max(10, Math.round(taps / 2)), 1);
console.log(
  `Load average (1 min) at the start and after each round: ${loads.join(', ')}. Durations in ms, from the input to the next paint (Event Timing, 8 ms steps; ≤8: painted within the first frame, not reported); counters and trace in ms per tap or key.\n`,
);
table(chosen([floor, ...actions]));
if (presetList.length) {
  console.log('\nThe presets\' tables (a tile, or P1\'s "+"/"−", tapped):\n');
  table(presetList);
}
await browser.close();
for (const { server } of served) server.close();
