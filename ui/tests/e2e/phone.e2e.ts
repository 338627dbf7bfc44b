import { expect, test, type Locator, type Page } from '@playwright/test';
import {
  bodyRows,
  expectSameColour,
  matrixTable,
  modes,
  openCalculator,
  painted,
  type Mode,
} from './pageHelpers';

// The calculator on a phone held upright, used with a finger: the figure a tap
// changes stands on the tile that was tapped, coloured as in the table, and the
// matrix's columns hold still while the figures change.

test.use({ hasTouch: true, isMobile: true });

const widths = [
  [320, 568],
  [375, 667],
  [390, 844],
] as const;

// Where each mode's ante and equity stand in its per-player table.
const columns: Record<Mode, { ante: number; equity: number }> = {
  Traditional: { ante: 4, equity: 3 },
  Progressive: { ante: 2, equity: 3 },
  Bounty: { ante: 2, equity: 3 },
};

async function openWithPlayers(
  page: Page,
  width: number,
  height: number,
  mode: Mode,
  players = 12,
) {
  await openCalculator(page, { width, height, mode, tap: true });
  // Typed counts above the arrows' bound of 10 are taken as read, up to 12.
  const count = page.getByLabel('Number of players');
  await count.tap();
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.type(String(players));
  await page.keyboard.press('Enter');
}

/** The box of the tile of seat i (the traditional tile is the button itself). */
const tileBox = (page: Page, seat: number) =>
  page.locator('.player-tiles > .player-tile').nth(seat);

const tap = (page: Page, mode: Mode, name: string) =>
  page
    .getByRole('button', { name: new RegExp(`^${name}${mode === 'Progressive' ? ',' : ''} `) })
    .tap();

/** The figures drawn on a tile: its ante and its equity, each a text and a colour. */
async function tileFigures(tile: Locator) {
  const figures = tile.locator('.tile-figure');
  await expect(figures).toHaveCount(2);
  return Promise.all(
    [0, 1].map(async (i) => {
      await expect(figures.nth(i)).toBeVisible();
      return { text: await figures.nth(i).textContent(), figure: figures.nth(i) };
    }),
  );
}

/** Asserts a box lies wholly inside the window as it is scrolled now. */
async function expectInView(page: Page, box: Locator, what: string) {
  const b = (await box.boundingBox())!;
  const { width, height } = page.viewportSize()!;
  expect(b.y, `${what}: top`).toBeGreaterThanOrEqual(0);
  expect(b.y + b.height, `${what}: bottom`).toBeLessThanOrEqual(height);
  expect(b.x + b.width, `${what}: right`).toBeLessThanOrEqual(width);
}

for (const [width, height] of widths) {
  for (const mode of modes) {
    test(`${width}x${height}, ${mode}: a tapped tile shows its player's figures as the table does`, async ({
      page,
    }) => {
      await openWithPlayers(page, width, height, mode);
      // Two taps on the same seat: a holder's figures and colours, on the last row.
      for (const name of ['P11', 'P11']) await tap(page, mode, name);
      const tableRow = page.locator('.results-table tbody tr');
      for (const seat of [10, 0]) {
        const name = `P${seat + 1}`;
        const [ante, equity] = await tileFigures(tileBox(page, seat));
        const { ante: a, equity: e } = columns[mode];
        for (const [figure, column] of [
          [ante, a],
          [equity, e],
        ] as const) {
          // The table below the fold is brought up to date just after the tap's frame.
          const cell = tableRow.nth(seat).locator('th, td').nth(column);
          await expect(cell, `${name} column ${column}`).toHaveText(figure.text!);
          expectSameColour(
            await painted(figure.figure, 'color'),
            await painted(cell, 'color'),
            `${name} column ${column}`,
          );
        }
      }
      // Tapped, the tile and its figures are in view together.
      await tap(page, mode, 'P11');
      await expectInView(page, tileBox(page, 10), 'the tapped tile with its figures');
    });
  }
}

test('a tile wider than a phone shows no figures of its own', async ({ page }) => {
  await page.setViewportSize({ width: 640, height: 800 });
  await openCalculator(page);
  await expect(page.locator('.tile-figures').first()).toBeHidden();
  await expect(page.locator('.tile-figures-key').first()).toBeHidden();
});

/** Where each value column of the matrix starts and how wide it is, scrolled to its start. */
const columnBoxes = (page: Page) =>
  matrixTable(page)
    .locator('thead th')
    .evaluateAll((cells) =>
      cells.map((c) => [(c as HTMLElement).offsetLeft, (c as HTMLElement).offsetWidth]),
    );

for (const [width, height] of widths) {
  test(`${width}x${height}: the matrix's columns hold still while the figures change`, async ({
    page,
  }) => {
    await openWithPlayers(page, width, height, 'Traditional', 8);
    const start = await columnBoxes(page);
    // +6.86 everywhere, then +24.00 and +48.00 in the rows left without a squid.
    // Below the fold the matrix follows just after the tap's frame: each step waits for it.
    const header = (i: number) => matrixTable(page).locator('thead th').nth(i);
    for (const [i, name] of ['P1', 'P2', 'P3', 'P4', 'P5', 'P6'].entries()) {
      await tap(page, 'Traditional', name);
      await expect(header(i)).toHaveClass(/text-green-400/);
      expect(await columnBoxes(page), `after ${name}`).toEqual(start);
    }

    await page.getByRole('button', { name: 'Bounty', exact: true }).tap();
    await expect(matrixTable(page).locator('thead th')).toHaveCount(9);
    const bounty = await columnBoxes(page);
    // +1.21 everywhere, then up to +160.00 on a streak of 3 and back at 4.
    const label = matrixTable(page).locator('tbody th').nth(2);
    for (let streak = 1; streak <= 4; streak++) {
      await tap(page, 'Bounty', 'P3');
      await expect(label).toHaveText(`P3 (${streak}w)`);
      expect(await columnBoxes(page), `streak ${streak}`).toEqual(bounty);
    }
    await expect
      .poll(() => bodyRows(matrixTable(page)))
      .toContainEqual(expect.arrayContaining(['P3 (4w)', '-', '+0.00']));
  });
}

test("a tapped tile's fade is an opacity fade the compositor can run, not a colour fade", async ({
  page,
}) => {
  await openWithPlayers(page, 390, 844, 'Bounty');
  await tap(page, 'Bounty', 'P3');
  await tap(page, 'Bounty', 'P5');
  const fades = await page.evaluate(() =>
    document.getAnimations().map((a) => {
      const frames = (a.effect as KeyframeEffect).getKeyframes();
      return Object.keys(frames[0]).filter(
        (k) => !['offset', 'easing', 'composite', 'computedOffset'].includes(k),
      );
    }),
  );
  // P5 fades from its idle look (and P3 from its holder's, unless done already).
  expect(fades.length).toBeGreaterThan(0);
  for (const animated of fades) expect(animated).toEqual(['opacity']);
});

test('the document is never taller than the window: only the page scrolls', async ({ page }) => {
  for (const mode of ['Traditional', 'Progressive', 'Bounty'] as Mode[]) {
    await openWithPlayers(page, 390, 844, mode);
    await tap(page, mode, 'P2');
    // A stray box laid out against the window (the unseen status line) would let the
    // document itself scroll, sliding the whole page up over an empty band.
    expect(
      await page.evaluate(() => document.documentElement.scrollHeight - innerHeight),
      mode,
    ).toBe(0);
  }
});
