import { expect, test, type Locator, type Page } from '@playwright/test';
import { matrixTable, modes, openCalculator, perPlayerTable, type Mode } from './pageHelpers';

// The tables hold still while the user marks players, show where they scroll, and
// keep the players' names in view while they do.

const tileOf = (page: Page, name: string) =>
  page.getByRole('button', { name: new RegExp(`^${name}[ ,]`) });

/** Where the matrix's first figure column begins, from the table's left edge. */
const firstColumnAt = (page: Page) =>
  matrixTable(page)
    .locator('thead th')
    .first()
    .evaluate(
      (th) => th.getBoundingClientRect().left - th.closest('table')!.getBoundingClientRect().left,
    );

// Clicks that give or take a mark, and the row label each leaves.
const marking: [Mode, string, string[], string][] = [
  ['Progressive', '1 squid', ['P2'], 'P2 (1)'],
  ['Progressive', '10 squids', Array(9).fill('P2'), 'P2 (10)'],
  ['Bounty', 'a streak of 1', ['P3'], 'P3 (1w)'],
  ['Bounty', 'a streak of 2', ['P3'], 'P3 (2w)'],
  ['Bounty', 'a streak of 4', ['P3', 'P3'], 'P3 (4w)'],
  ['Bounty', 'the last seat', ['P9'], 'P9 (1w)'],
];

for (const width of [375, 1200]) {
  test(`${width} wide: no matrix column moves when a row label gains or loses its mark`, async ({
    page,
  }) => {
    let shown: Mode | null = null;
    let at = 0;
    for (const [mode, what, clicks, label] of marking) {
      if (mode !== shown) {
        await openCalculator(page, { width, height: 800, mode });
        shown = mode;
        at = await firstColumnAt(page);
      }
      for (const name of clicks) await tileOf(page, name).click();
      await expect(matrixTable(page).locator('tbody th', { hasText: label })).toHaveCount(1);
      expect(await firstColumnAt(page), `${mode}, ${what}`).toBeCloseTo(at, 2);
    }
    // And back: the marks gone, the columns where they were.
    await page.getByRole('region', { name: 'Results' }).getByRole('button').click();
    await expect(matrixTable(page).locator('tbody th', { hasText: 'w)' })).toHaveCount(0);
    expect(await firstColumnAt(page)).toBeCloseTo(at, 2);
  });
}

/** The scroller of a table, and its cues as they stand. */
async function cues(table: Locator) {
  return table.evaluate((t) => {
    const frame = t.closest('.scroll-frame')!;
    const scroller = frame.querySelector<HTMLElement>('.table-scroll')!;
    const box = (selector: string) => {
      const cue = frame.querySelector(selector);
      return cue && cue.getBoundingClientRect();
    };
    const before = box('.scroll-cue-before');
    const after = box('.scroll-cue-after');
    const pinned = scroller.querySelector('tbody th')!.getBoundingClientRect();
    return {
      overflows: scroller.scrollWidth > scroller.clientWidth,
      before: before && { left: before.left, width: before.width },
      after: after && { right: after.right, width: after.width },
      scroller: scroller.getBoundingClientRect().toJSON() as DOMRect,
      pinnedRight: pinned.right,
    };
  });
}

const scrollTo = (table: Locator, where: 'start' | 'end') =>
  table.evaluate((t, where) => {
    const scroller = t.closest('.table-scroll')!;
    scroller.scrollLeft = where === 'end' ? scroller.scrollWidth : 0;
  }, where);

/** Which row labels are still the topmost thing at their own centre. */
const labelsInView = (table: Locator) =>
  table.locator('tbody th').evaluateAll((labels) =>
    labels.map((label) => {
      const r = label.getBoundingClientRect();
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return label.contains(top);
    }),
  );

const states: [number, number, Mode, string[]][] = [
  [320, 568, 'Traditional', []],
  [375, 667, 'Traditional', ['P2']],
  [414, 896, 'Progressive', ['P1']],
  [768, 1024, 'Bounty', ['P3', 'P3']],
  [1024, 600, 'Bounty', ['P3', 'P3', 'P3']],
  [1200, 800, 'Bounty', ['P3', 'P3']],
];

for (const [width, height, mode, clicks] of states) {
  test(`${width}x${height}, ${mode}: a table that scrolls says so on the side with more`, async ({
    page,
  }) => {
    await openCalculator(page, { width, height, mode });
    for (const name of clicks) await tileOf(page, name).click();
    for (const table of [perPlayerTable(page), matrixTable(page)]) {
      const atStart = await cues(table);
      if (!atStart.overflows) {
        expect(atStart.before).toBeNull();
        expect(atStart.after).toBeNull();
        continue;
      }
      // At the start: a shadow at the right edge only.
      expect(atStart.before).toBeNull();
      expect(atStart.after!.right).toBeCloseTo(atStart.scroller.right, 0);
      expect(atStart.after!.width).toBeGreaterThan(0);

      await table.scrollIntoViewIfNeeded();
      await scrollTo(table, 'end');
      await expect.poll(async () => (await cues(table)).after).toBeNull();
      const atEnd = await cues(table);
      // At the end: a shadow at the left, beside the pinned names and not over them.
      expect(atEnd.before!.left).toBeCloseTo(atEnd.pinnedRight, 0);
      expect(await labelsInView(table)).not.toContain(false);
      await scrollTo(table, 'start');
    }
  });
}

test('at 1200x800 every preset fits its tables in their cards while nobody is marked', async ({
  page,
}) => {
  test.slow();
  await openCalculator(page, { width: 1200, height: 800, mode: 'Traditional' });
  for (const mode of modes) {
    await page.getByRole('button', { name: mode, exact: true }).click();
    const names = await page
      .getByLabel('Preset')
      .locator('option:not([disabled])')
      .allTextContents();
    expect(names.length, mode).toBeGreaterThanOrEqual(4);
    for (const name of names) {
      await page.getByLabel('Preset').selectOption(name);
      for (const table of [perPlayerTable(page), matrixTable(page)]) {
        expect((await cues(table)).overflows, `${mode}, ${name}`).toBe(false);
      }
    }
  }
});
