import { expect, test, type Page } from '@playwright/test';
import { openCalculator, tile } from './pageHelpers';

// At a live table the user clicks one seat after another: no click may move a tile
// or a control under the pointer. Every control and tile on the page is tagged
// once; after each kind of click, every one that is still there must stand exactly
// where it stood before.

type Boxes = Record<string, [number, number, number, number]>;

async function controlBoxes(page: Page): Promise<Boxes> {
  return page.evaluate(() => {
    const w = window as unknown as { probes?: number };
    const boxes: Boxes = {};
    // The page scrolls in its own box.
    const scrolled = document.getElementById('root')!.scrollTop;
    for (const el of document.querySelectorAll<HTMLElement>(
      'button, input, select, .player-tile',
    )) {
      // A notice bar stands on the window's edge, not on the page: it stays put as the page scrolls.
      if (el.closest('.notice-bars')) continue;
      if (!el.dataset.probe) el.dataset.probe = String((w.probes = (w.probes ?? 0) + 1));
      const r = el.getBoundingClientRect();
      const label = el.getAttribute('aria-label') ?? el.textContent ?? el.id;
      boxes[`${el.dataset.probe} ${label}`.trim()] = [r.x, r.y + scrolled, r.width, r.height];
    }
    return boxes;
  });
}

/** The controls present both before and after, keyed by their tag (their name may change). */
function moved(before: Boxes, after: Boxes): string[] {
  const byProbe = (boxes: Boxes) =>
    new Map(Object.entries(boxes).map(([key, box]) => [key.split(' ')[0], { key, box }]));
  const then = byProbe(before);
  const now = byProbe(after);
  const shifted: string[] = [];
  for (const [probe, { key, box }] of then) {
    const later = now.get(probe);
    if (!later) continue;
    if (box.some((v, i) => Math.abs(v - later.box[i]) > 0.01))
      shifted.push(`${key}: ${box.join(',')} → ${later.box.join(',')}`);
  }
  return shifted;
}

type Step = [string, (page: Page) => Promise<unknown>];

const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const region = (page: Page, name: string) => page.getByRole('region', { name });
const panelReset = (page: Page, group?: string) =>
  (group ? page.getByRole('group', { name: group }) : region(page, 'Configuration'))
    .getByRole('button', { name: /^Reset/ })
    .click();
const resultsReset = (page: Page) =>
  region(page, 'Results')
    .getByRole('button', { name: /^Reset/ })
    .click();

const steps: Record<string, { mode: string; steps: Step[] }> = {
  traditional: {
    mode: 'Traditional',
    steps: [
      ['a tile taking a squid', (p) => tile(p, 'P2').click()],
      ['the same tile giving it back', (p) => tile(p, 'P2').click()],
      ['the last tile', (p) => tile(p, 'P8').click()],
      ['the panel RESET', (p) => panelReset(p)],
      ['another tile', (p) => tile(p, 'P4').click()],
      ['the Results RESET', (p) => resultsReset(p)],
      ['the mode already shown', (p) => button(p, 'Traditional').click()],
    ],
  },
  progressive: {
    mode: 'Progressive',
    steps: [
      ['a tile adding a squid', (p) => p.getByRole('button', { name: /^P1, / }).click()],
      ['"+"', (p) => button(p, 'One squid more for P1').click()],
      ['"-"', (p) => button(p, 'One squid fewer for P1').click()],
      ['"-" down to none (it disables)', (p) => button(p, 'One squid fewer for P1').click()],
      [
        'tiles up to the last squid but one',
        async (p) => {
          for (let i = 0; i < 9; i++) await p.getByRole('button', { name: /^P2, / }).click();
        },
      ],
      [
        '"+" handing out the last squid (every "+" disables)',
        (p) => button(p, 'One squid more for P5').click(),
      ],
      ['"-" on a full table', (p) => button(p, 'One squid fewer for P2').click()],
      ['the panel RESET', (p) => panelReset(p)],
      ['a tile on another row', (p) => p.getByRole('button', { name: /^P7, / }).click()],
      ['the Results RESET', (p) => resultsReset(p)],
    ],
  },
  bounty: {
    mode: 'Bounty',
    steps: [
      ['a tile taking the button', (p) => tile(p, 'P3').click()],
      ["the holder's tile", (p) => tile(p, 'P3').click()],
      ['"+"', (p) => button(p, "Raise P3's streak").click()],
      ['"-"', (p) => button(p, "Lower P3's streak").click()],
      ['another tile taking the button', (p) => tile(p, 'P5').click()],
      [
        'a slider moved by keyboard (its RESET appears)',
        async (p) => {
          await p.getByRole('slider', { name: 'Streak 2 (going for 3)' }).focus();
          await p.keyboard.press('ArrowRight');
        },
      ],
      [
        'the win-probability RESET (it hides itself)',
        (p) => panelReset(p, 'Streak holder win probability'),
      ],
      ['"-" from a streak of 1', (p) => button(p, "Lower P5's streak").click()],
      ['a tile on the last row', (p) => tile(p, 'P9').click()],
      ['the button-state RESET', (p) => panelReset(p, 'Bounty Button State')],
      ['a tile again', (p) => tile(p, 'P1').click()],
      ['the Results RESET', (p) => resultsReset(p)],
    ],
  },
};

for (const [width, height] of [
  [1200, 800],
  [900, 600],
]) {
  for (const [name, { mode, steps: kinds }] of Object.entries(steps)) {
    test(`${name} at ${width}x${height}: no click moves a tile or a control`, async ({ page }) => {
      // A dozen clicks, each measured twice: slow on a busy machine.
      test.slow();
      await page.setViewportSize({ width, height });
      await openCalculator(page);
      await button(page, mode).click();
      for (const [kind, step] of kinds) {
        const before = await controlBoxes(page);
        await step(page);
        // The redraw has happened once the page has painted a frame.
        await page.evaluate(() => new Promise(requestAnimationFrame));
        expect(moved(before, await controlBoxes(page)), kind).toEqual([]);
      }
    });
  }
}
