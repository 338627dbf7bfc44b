import { expect, test, type Locator, type Page } from '@playwright/test';
import { openCalculator } from './pageHelpers';

// The breakpoints lie at 40rem, 48rem and 64rem: 640, 768 and 1024 pixels.

const box = async (locator: Locator) => (await locator.boundingBox())!;

const titleBlock = (page: Page) => page.getByRole('heading', { name: 'Pelorin' });
const modeSwitch = (page: Page) => page.getByRole('group', { name: 'Calculator mode' });
const panel = (page: Page) => page.getByRole('region', { name: 'Configuration' });
const resultsCard = (page: Page) => page.getByRole('region', { name: 'Results' });
const figureTops = async (page: Page) =>
  resultsCard(page)
    .locator('dl > div')
    .evaluateAll((cells) => cells.map((c) => Math.round(c.getBoundingClientRect().top)));

/** The calculator at this width, its title block shown. */
async function openAt(page: Page, width: number) {
  await openCalculator(page, { width });
  await expect(titleBlock(page)).toBeVisible();
}

test('three columns from 1024 pixels: the panel takes a third', async ({ page }) => {
  for (const width of [1200, 1024]) {
    await openAt(page, width);
    const p = await box(panel(page));
    const r = await box(resultsCard(page));
    expect(Math.abs(p.y - r.y)).toBeLessThan(1);
    expect(r.x).toBeGreaterThan(p.x + p.width);
    // Three equal columns with 1.5rem gaps: the results take two of them and a gap.
    expect(Math.abs(r.width - (2 * p.width + 24))).toBeLessThan(1.5);
  }
});

test('one column below 1024 pixels: the panel above the results, both full width', async ({
  page,
}) => {
  for (const width of [1023, 900, 600]) {
    await openAt(page, width);
    const p = await box(panel(page));
    const r = await box(resultsCard(page));
    expect(r.y).toBeGreaterThan(p.y + p.height);
    expect(Math.abs(p.x - r.x)).toBeLessThan(1);
    expect(Math.abs(p.width - r.width)).toBeLessThan(1);
    expect(Math.abs(p.width - (width - 32))).toBeLessThan(1);
  }
});

test('the title block and the mode switch share a row from 640 pixels', async ({ page }) => {
  for (const [width, sideBySide] of [
    [1200, true],
    [640, true],
    [639, false],
    [400, false],
  ] as const) {
    await openAt(page, width);
    const title = await box(titleBlock(page));
    const modes = await box(modeSwitch(page));
    if (sideBySide) {
      expect(Math.abs(title.y - modes.y), `top aligned at ${width}`).toBeLessThan(1);
      expect(Math.abs(modes.x + modes.width - (width - 16)), `right edge at ${width}`).toBeLessThan(
        1,
      );
    } else {
      expect(modes.y, `stacked at ${width}`).toBeGreaterThan(title.y + title.height);
      expect(Math.abs(modes.x - 16), `left edge at ${width}`).toBeLessThan(1);
    }
  }
});

test('the summary block has three columns from 768 pixels, two below', async ({ page }) => {
  for (const [width, rows] of [
    [1200, 1],
    [768, 1],
    [767, 2],
    [600, 2],
  ] as const) {
    await openAt(page, width);
    const tops = await figureTops(page);
    expect(tops).toHaveLength(3);
    expect(new Set(tops).size, `rows at ${width}`).toBe(rows);
    if (rows === 2) expect(tops[0]).toBe(tops[1]);
  }
});

test('the mode buttons wrap inside their box when it is too narrow', async ({ page }) => {
  await openAt(page, 260);
  const buttons = modeSwitch(page).getByRole('button');
  const tops = await buttons.evaluateAll((all) => all.map((b) => b.getBoundingClientRect().top));
  expect(new Set(tops.map(Math.round)).size).toBeGreaterThan(1);
  const outer = await box(modeSwitch(page));
  for (const b of await buttons.all()) {
    const inner = await box(b);
    expect(inner.x + inner.width).toBeLessThanOrEqual(outer.x + outer.width + 0.5);
  }
});
