import { expect, type Locator, type Page } from '@playwright/test';

// Colours are compared as painted sRGB pixels: the page's computed colour and the
// theme token (at an opacity where one applies) are each drawn on a canvas, so a
// colour written as oklch, oklab or rgb compares equal when it looks the same.

export type Rgba = [number, number, number, number];

/** Colours, each at its opacity, painted in one call to the page. */
async function paintAll(page: Page, colours: [string, number][]): Promise<Rgba[]> {
  return page.evaluate(
    (colours) =>
      colours.map(([colour, alpha]) => {
        const context = document.createElement('canvas').getContext('2d')!;
        context.globalAlpha = alpha;
        context.fillStyle = colour;
        context.fillRect(0, 0, 1, 1);
        return [...context.getImageData(0, 0, 1, 1).data] as Rgba;
      }),
    colours,
  );
}

async function paint(page: Page, colour: string, alpha: number): Promise<Rgba> {
  return (await paintAll(page, [[colour, alpha]]))[0];
}

/** A theme token (such as "--red-400") painted at the given opacity. */
export async function token(page: Page, name: string, alpha = 1): Promise<Rgba> {
  const value = await page.evaluate(
    (name) => getComputedStyle(document.documentElement).getPropertyValue(name),
    name,
  );
  expect(value, `token ${name}`).not.toBe('');
  return paint(page, value, alpha);
}

/** An element's computed colour property, painted. */
export async function painted(
  locator: Locator,
  property: 'color' | 'backgroundColor' | 'borderBottomColor',
): Promise<Rgba> {
  const value = await locator.evaluate((el, p) => getComputedStyle(el)[p], property);
  return paint(locator.page(), value, 1);
}

/** An element's painted text and background colours. */
export interface Look {
  text: Rgba;
  background: Rgba;
}

/**
 * The look of every body cell of a table, row by row, the row label first: read in
 * two calls to the page however many cells there are, since on a busy machine
 * each call waits its turn.
 */
export async function bodyLooks(table: Locator): Promise<Look[][]> {
  const styles = await table.locator('tbody tr').evaluateAll((rows) =>
    rows.map((row) =>
      [...row.children].map((cell) => {
        const style = getComputedStyle(cell);
        return [style.color, style.backgroundColor];
      }),
    ),
  );
  const colours = await paintAll(
    table.page(),
    styles.flat(2).map((colour): [string, number] => [colour, 1]),
  );
  let next = 0;
  return styles.map((row) =>
    row.map(() => ({ text: colours[next++], background: colours[next++] })),
  );
}

/** Asserts two painted colours agree to within one step per channel. */
export function expectSameColour(actual: Rgba, expected: Rgba, what: string) {
  actual.forEach((channel, i) =>
    expect(
      Math.abs(channel - expected[i]),
      `${what}: ${actual} vs ${expected}`,
    ).toBeLessThanOrEqual(1),
  );
}

export const tile = (page: Page, name: string) =>
  page.getByRole('button', { name: new RegExp(`^${name} `) });

export async function clickTiles(page: Page, ...names: string[]) {
  for (const name of names) await tile(page, name).click();
}

export const perPlayerTable = (page: Page) =>
  page.getByRole('region', { name: 'Per-player Summary' }).getByRole('table');

export const matrixTable = (page: Page) =>
  page.getByRole('region', { name: 'Heads-up Ante Adjustment [BB]' }).getByRole('table');

/** Asserts the text colour of one per-player cell: a token, or the default "--gray-100". */
export async function expectCellColour(page: Page, row: number, column: number, colour: string) {
  const cell = perPlayerTable(page).locator('tbody tr').nth(row).locator('th, td').nth(column);
  // The cell's colour and the token read together, and painted together: two
  // calls to the page, which on a busy machine each wait their turn.
  const [shown, wanted] = await cell.evaluate(
    (el, name) => [
      getComputedStyle(el).color,
      getComputedStyle(document.documentElement).getPropertyValue(name),
    ],
    colour,
  );
  expect(wanted, `token ${colour}`).not.toBe('');
  const [actual, expected] = await paintAll(page, [
    [shown, 1],
    [wanted, 1],
  ]);
  expectSameColour(actual, expected, `row ${row} col ${column}`);
}

/** The texts of every body row of a table, cell by cell. */
export async function bodyRows(table: Locator): Promise<string[][]> {
  return table
    .locator('tbody tr')
    .evaluateAll((rows) =>
      rows.map((row) => [...row.children].map((cell) => (cell.textContent ?? '').trim())),
    );
}

/** The summary figures as label → value. */
export async function summary(page: Page): Promise<Record<string, string>> {
  const region = page.getByRole('region', { name: 'Results' });
  const labels = await region.locator('dt').allTextContents();
  const values = await region.locator('dd').allTextContents();
  return Object.fromEntries(labels.map((label, i) => [label, values[i]]));
}

/** The modes, as their buttons on the mode switch name them. */
export const modes = ['Traditional', 'Progressive', 'Bounty'] as const;
export type Mode = (typeof modes)[number];

/** How a test opens the calculator; by default at the window size of the test's settings. */
export interface Opening {
  /** The window's size, set before the page loads (the height 800 unless given). */
  width?: number;
  height?: number;
  /** A mode brought up with its button on the mode switch once the page answers. */
  mode?: Mode;
  /** That button tapped, as on a touch screen, rather than clicked. */
  tap?: boolean;
}

/**
 * Opens the calculator. The page arrives with its first state drawn but inert;
 * it answers input once the script has taken that state over.
 */
export async function openCalculator(page: Page, { width, height, mode, tap }: Opening = {}) {
  if (width !== undefined) await page.setViewportSize({ width, height: height ?? 800 });
  await page.goto('/');
  await expect(page.locator('#root')).not.toHaveAttribute('inert');
  if (mode === undefined) return;
  const button = page.getByRole('button', { name: mode, exact: true });
  await (tap ? button.tap() : button.click());
}

/**
 * Everything the page shows of the table, as one text: the mode shown, every
 * field's and slider's value, the tiles, the slider texts and the figures.
 */
export const shownTable = (page: Page) =>
  page.evaluate(async () => {
    // On a phone, the tables below the fold are brought up to date just after the
    // frame that answers a tap: read once that frame is painted.
    await new Promise((painted) =>
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(painted))),
    );
    return [
      ...document.querySelectorAll(
        '[aria-pressed="true"], #root input, .player-tile, .streak-slider-value, dd, tbody',
      ),
    ]
      .map((el) => (el instanceof HTMLInputElement ? el.value : el.textContent))
      .join('|');
  });

/** How far the page has scrolled: it scrolls in its own box, #root, above any notice bar. */
export const pageScroll = (page: Page) =>
  page.evaluate(() => document.getElementById('root')!.scrollTop);

/** Scrolls the page to `top`, or by `by` from where it is. */
export const scrollPage = (page: Page, to: { top?: number; by?: number }) =>
  page.evaluate(({ top, by }) => {
    const box = document.getElementById('root')!;
    box.scrollTo(0, top ?? box.scrollTop + (by ?? 0));
  }, to);
