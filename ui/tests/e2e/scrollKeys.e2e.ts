import { expect, test } from '@playwright/test';
import { openCalculator, pageScroll } from './pageHelpers';

// The page scrolls in a box of its own: the scroll keys must move it for someone
// on the keyboard alone, before any control has focus and after a click on bare page.
test('the scroll keys move the page before anything has focus', async ({ page }) => {
  await openCalculator(page);
  const bottom = await page.evaluate(() => {
    const box = document.getElementById('root')!;
    return box.scrollHeight - box.clientHeight;
  });
  expect(bottom, 'the page is taller than the window').toBeGreaterThan(0);

  await page.keyboard.press('PageDown');
  await expect.poll(() => pageScroll(page)).toBeGreaterThan(0);
  await page.keyboard.press('End');
  await expect.poll(() => pageScroll(page)).toBe(bottom);
  await page.keyboard.press('Home');
  await expect.poll(() => pageScroll(page)).toBe(0);

  // A click on bare page (beside the title) leaves the page's box to answer the keys.
  await page.mouse.click(600, 40);
  await page.keyboard.press('Space');
  await expect.poll(() => pageScroll(page)).toBeGreaterThan(0);
  await expect(page.getByRole('heading', { name: 'Pelorin' })).toBeVisible();
});
