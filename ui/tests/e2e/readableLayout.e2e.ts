import { expect, test, type Page } from '@playwright/test';
import { clickTiles, matrixTable, openCalculator, type Mode } from './pageHelpers';

// Labels keep their words together at every window size from 900x600 up, the
// matrix keeps its row labels in view while it scrolls sideways, and no figure,
// however large, pushes the page wider than the window.

const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });

/** Summary labels, matrix labels and legend terms that run over more than one line or out of their cell. */
async function brokenLabels(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const broken: string[] = [];
    const labels = document.querySelectorAll<HTMLElement>(
      'dt, .matrix-table th, .legend-term, .field-label, .player-state-row > span',
    );
    for (const label of labels) {
      const range = document.createRange();
      range.selectNodeContents(label);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.bottom)));
      const box = label.getBoundingClientRect();
      const holder = label.parentElement!.getBoundingClientRect();
      if (lines.size > 1 || box.right > holder.right + 0.5)
        broken.push(`${label.textContent} (${lines.size} lines)`);
    }
    return broken;
  });
}

/** Widths from the smallest window up, with the narrowest three-column layout among them. */
const sizes = [
  [900, 600],
  [1024, 768],
  [1200, 800],
  [1920, 1080],
] as const;

test('no label breaks inside itself in any mode from 900x600 up', async ({ page }) => {
  test.slow();
  for (const [width, height] of sizes) {
    await openCalculator(page, { width, height });
    await clickTiles(page, 'P4');
    expect(await brokenLabels(page), `traditional at ${width}`).toEqual([]);

    // The longest labels: ten players, marked rows "P10 (3)", the multiplier format.
    await button(page, 'Progressive').click();
    await page.getByLabel('Number of players').fill('10');
    await page.getByLabel('Penalty format').selectOption('multiplier');
    for (const name of ['P10', 'P10', 'P10', 'P4']) {
      await page.getByRole('button', { name: new RegExp(`^${name}, `) }).click();
    }
    expect(await brokenLabels(page), `progressive at ${width}`).toEqual([]);

    await button(page, 'Bounty').click();
    await page.getByLabel('Number of players').fill('10');
    await clickTiles(page, 'P10', 'P10');
    expect(await brokenLabels(page), `bounty at ${width}`).toEqual([]);
  }
});

test('the matrix row labels stay in view while it scrolls sideways', async ({ page }) => {
  await openCalculator(page, { width: 1200, height: 800, mode: 'Progressive' });
  await page.getByLabel('Number of players').fill('10');
  for (const name of ['P1', 'P1', 'P10']) {
    await page.getByRole('button', { name: new RegExp(`^${name}, `) }).click();
  }
  const scroller = matrixTable(page).locator('..');
  const fits = await scroller.evaluate((el) => el.scrollWidth <= el.clientWidth);
  expect(fits, 'ten players are wider than the card at 1200 pixels').toBe(false);

  await scroller.evaluate((el) => (el.scrollLeft = el.scrollWidth));
  const seen = await scroller.evaluate((el) => {
    const left = el.getBoundingClientRect().left;
    return [...el.querySelectorAll<HTMLElement>('tbody th')].map((label) => {
      const box = label.getBoundingClientRect();
      const atPoint = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      return [label.textContent, Math.abs(box.left - left) < 1 && atPoint === label];
    });
  });
  expect(seen).toHaveLength(10);
  for (const [label, inView] of seen) expect(inView, `${label} in view`).toBe(true);
  // The last column has come into view beside them.
  const lastHeader = matrixTable(page).locator('thead th').last();
  await expect(lastHeader).toBeInViewport();
});

/** True when neither the page nor any card is wider than its box. */
async function overflowing(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const wide: string[] = [];
    const root = document.documentElement;
    if (root.scrollWidth > root.clientWidth) wide.push(`page ${root.scrollWidth}`);
    for (const card of document.querySelectorAll<HTMLElement>('.card')) {
      if (card.scrollWidth > card.clientWidth)
        wide.push(`${card.getAttribute('aria-labelledby')} ${card.scrollWidth}`);
    }
    return wide;
  });
}

// The largest amounts each field accepts, positive and negative.
const amounts: [Mode, string, [string, string][]][] = [
  ['Traditional', 'penalty', [['Penalty per player (BB)', '1e300']]],
  ['Traditional', 'negative penalty', [['Penalty per player (BB)', '-1e300']]],
  ['Progressive', 'squid value', [['Squid value (BB)', '1e150']]],
  ['Progressive', 'negative squid value', [['Squid value (BB)', '-1e150']]],
  [
    'Bounty',
    'both bounties',
    [
      ['3-in-a-row bounty (BB/player)', '1e300'],
      ['4-in-a-row bounty (BB/player)', '1e300'],
    ],
  ],
];

test('the largest amounts stay inside their cards and the page never scrolls sideways', async ({
  page,
}) => {
  test.slow();
  for (const [width, height] of [sizes[0], sizes[2]]) {
    for (const [mode, what, fields] of amounts) {
      await openCalculator(page, { width, height, mode });
      for (const [label, value] of fields) await page.getByLabel(label).fill(value);
      // A marked player gives the widest rows and labels.
      await page.locator('.player-tile').nth(1).click();
      expect(await overflowing(page), `${what} at ${width}`).toEqual([]);
    }
    // The multiplier format with the largest multiplier gives the longest pool figure.
    await openCalculator(page, { width, height, mode: 'Progressive' });
    await page.getByLabel('Squid value (BB)').fill('1e150');
    await page.getByLabel('Penalty format').selectOption('multiplier');
    await page.getByLabel('Multipliers').fill('1e150');
    expect(await overflowing(page), `multipliers at ${width}`).toEqual([]);
  }
});
