import { expect, test } from '@playwright/test';
import { finger, swipe } from './finger';
import { openCalculator, pageScroll, scrollPage, shownTable, tile } from './pageHelpers';

// On a phone a finger rests on controls and swipes across them on its way to
// scrolling the page. Only a deliberate gesture may change the table: a sideways
// drag of a slider, a tap on an arrow. Real touch events, at a phone's size.

test.use({ hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 } });

/** A box as Playwright measures one. */
type Box = { x: number; y: number; width: number; height: number };

// Start points every 3 pixels down the slider block and a little beyond it,
// taking turns near the left end of the tracks (where the handles stand), in the
// middle and near the right end, one test for each third of the turns; each swipe
// a little aslant, as a thumb makes it.
const starts: [string, (box: Box) => number][] = [
  ['near the left end', (box) => box.x + 12],
  ['in the middle', (box) => box.x + box.width * 0.5],
  ['near the right end', (box) => box.x + box.width - 12],
];
for (const [turn, [where, across]] of starts.entries()) {
  test(`a swipe that scrolls the page never moves a slider, starting ${where}`, async ({
    page,
  }) => {
    await openCalculator(page, { mode: 'Bounty', tap: true });
    await tile(page, 'P3').tap(); // a holder: the sliders are live
    const block = page.locator('.streak-sliders');
    await block.scrollIntoViewIfNeeded();
    await scrollPage(page, { by: -120 });
    let before = await shownTable(page);
    const box = (await block.boundingBox())!;
    const moved: string[] = [];
    for (let i = 0, y = box.y - 6; y <= box.y + box.height + 6; i++, y += 3) {
      if (i % 3 !== turn) continue;
      const x = across(box);
      const top = await pageScroll(page);
      await swipe(page, x, y, i % 2 ? 6 : -6, i % 2 ? -90 : 90);
      await expect.poll(() => pageScroll(page)).not.toBe(top);
      const after = await shownTable(page);
      if (after !== before) moved.push(`${Math.round(x)},${Math.round(y)}`);
      before = after;
      await scrollPage(page, { top });
    }
    expect(moved).toEqual([]);
  });
}

test('a sideways drag moves a slider, from its handle or along its track', async ({ page }) => {
  await openCalculator(page, { mode: 'Bounty', tap: true });
  await tile(page, 'P3').tap();
  const slider = page.getByRole('slider', { name: 'Streak 2 (going for 3)' });
  await slider.scrollIntoViewIfNeeded();
  const box = (await slider.boundingBox())!;
  const y = box.y + box.height / 2;
  const f = await finger(page);
  // From the handle (11 of 1–50, near the left end) to the middle of the track.
  await f.down(box.x + 8 + (box.width - 16) * (10 / 49), y);
  await f.move(box.width * 0.3, 2);
  await f.up();
  const dragged = Number(await slider.inputValue());
  expect(dragged).toBeGreaterThan(20);
  // From the track's right end, across to the left: the handle follows once the
  // finger has clearly gone sideways.
  await f.down(box.x + box.width - 8, y);
  await f.move(-box.width + 16, -3);
  await f.up();
  await expect(slider).toHaveValue('1');
  await expect(page.locator('.streak-slider-value').nth(1)).toHaveText('1.0%');
});

/** Each number field's arrows, in every mode, as [mode, field label, arrow]. */
const arrows = [
  ['Traditional', 'Number of players'],
  ['Traditional', 'Penalty per player (BB)'],
  ['Progressive', 'Number of players'],
  ['Progressive', 'Total squids'],
  ['Progressive', 'Squid value (BB)'],
  ['Progressive', 'First hand squids'],
  ['Bounty', 'Number of players'],
  ['Bounty', '3-in-a-row bounty (BB/player)'],
  ['Bounty', '4-in-a-row bounty (BB/player)'],
].flatMap(([mode, field]) => ['step-down', 'step-up'].map((arrow) => [mode, field, arrow]));

test('a finger resting on an arrow and then scrolling changes nothing', async ({ page }) => {
  test.slow();
  await openCalculator(page);
  // Something entered in each mode, which a stray step of a player count would clear.
  await tile(page, 'P1').tap();
  let shown = '';
  for (const [i, [mode, field, arrow]] of arrows.entries()) {
    if (mode !== shown) {
      await page.getByRole('button', { name: mode, exact: true }).tap();
      if (mode === 'Progressive') await page.getByRole('button', { name: /^P1, / }).tap();
      if (mode === 'Bounty') await tile(page, 'P1').tap();
      shown = mode;
    }
    const input = page.getByLabel(field, { exact: true });
    await input.scrollIntoViewIfNeeded();
    await scrollPage(page, { by: -200 });
    const target = page.locator('.stepped-field', { has: input }).locator(`.${arrow}`);
    const box = (await target.boundingBox())!;
    const before = await shownTable(page);
    const top = await pageScroll(page);
    const f = await finger(page);
    await f.down(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout([300, 550, 800][i % 3]);
    await f.move(0, -120);
    await f.up();
    const what = `${mode} ${field} ${arrow}`;
    await expect.poll(() => pageScroll(page), what).not.toBe(top);
    expect(await shownTable(page), what).toBe(before);
  }
});

test('a finger held still on an arrow steps once, when it lifts', async ({ page }) => {
  await openCalculator(page);
  const f = await finger(page);
  for (const [field, stepped] of [
    ['Penalty per player (BB)', '6.5'],
    ['Number of players', '9'],
  ]) {
    const input = page.getByLabel(field, { exact: true });
    const up = page.locator('.stepped-field', { has: input }).locator('.step-up');
    const box = (await up.boundingBox())!;
    await f.down(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(1500);
    await expect(input).not.toHaveValue(stepped);
    await f.up();
    await expect(input).toHaveValue(stepped);
  }
});
