import { expect, test, type Page } from '@playwright/test';
import { openCalculator, summary, shownTable, tile } from './pageHelpers';

// One mistaken tap must not lose the table: a change that clears or replaces
// what was entered is offered back for a while, by a button a finger can hit,
// and Ctrl+Z steps the table back outside a text field.

const undo = (page: Page) => page.getByRole('button', { name: 'Undo' });
const notice = (page: Page) => page.locator('.notice-bar');

for (const [width, height] of [
  [375, 667],
  [1200, 800],
]) {
  test(`${width}x${height} with touch: each mode's clearing action is offered back`, async ({
    browser,
  }) => {
    const page = await browser.newPage({ viewport: { width, height }, hasTouch: true });
    await openCalculator(page);
    const journeys: [string, () => Promise<void>, () => Promise<void>][] = [
      [
        'Traditional',
        () => tile(page, 'P2').tap(),
        async () => {
          await page.getByLabel('Number of players').fill('');
          await page.getByLabel('Number of players').pressSequentially('9');
        },
      ],
      [
        'Progressive',
        () => page.getByRole('button', { name: /^P2, / }).tap(),
        () =>
          page
            .getByLabel('Preset')
            .selectOption('6+8 Low (3bb, 1,1,2)')
            .then(() => {}),
      ],
      [
        'Bounty',
        () => tile(page, 'P2').tap(),
        () =>
          page
            .getByRole('region', { name: 'Results' })
            .getByRole('button', { name: 'Reset button state' })
            .tap(),
      ],
    ];
    for (const [mode, enter, clear] of journeys) {
      await page.getByRole('button', { name: mode, exact: true }).tap();
      await enter();
      const before = await shownTable(page);
      await clear();
      await expect(undo(page)).toBeVisible();
      await page.screenshot({ path: `/work/wt/shots/27/undo-${mode}-${width}.png` });
      const box = (await undo(page).boundingBox())!;
      expect(box.width, mode).toBeGreaterThanOrEqual(44);
      expect(box.height, mode).toBeGreaterThanOrEqual(44);
      // The page gives up the bar's room: its box ends where the bar begins, so no
      // tile or figure lies under the bar, wherever the page is scrolled.
      const bar = (await notice(page).boundingBox())!;
      const pageBox = await page.evaluate(
        () => document.querySelector('#root')!.getBoundingClientRect().bottom,
      );
      expect(pageBox, mode).toBeLessThanOrEqual(bar.y + 0.5);
      await undo(page).tap();
      await expect(undo(page)).toHaveCount(0);
      expect(await shownTable(page), mode).toBe(before);
    }
    await page.close();
  });
}

test("Ctrl+Z outside a field steps the table back; inside one it is the field's own", async ({
  page,
}) => {
  await openCalculator(page);
  const start = await summary(page);
  await tile(page, 'P1').click();
  await tile(page, 'P2').click();
  const penalty = page.getByLabel('Penalty per player (BB)');
  await penalty.click();
  await penalty.press('End');
  await penalty.pressSequentially('5');
  await expect(penalty).toHaveValue('65');
  // In the field, the key undoes the typing as the field's own text undo does.
  await penalty.press('Control+z');
  await expect(penalty).toHaveValue('6');
  await tile(page, 'P3').click();
  for (let i = 0; i < 3; i++) await page.keyboard.press('Control+z');
  await expect(tile(page, 'P1')).toHaveText('P1No squid');
  expect(await summary(page)).toEqual(start);
});
