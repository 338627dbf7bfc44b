import { expect, test, type Page } from '@playwright/test';
import { summary } from './pageHelpers';

// What a user does in the first moments: types over the number of players,
// leaves the field and marks two squids. Each step is a real click at the
// control's place on the screen or a real key press, 50 ms after the one before.
// The first state is inert until the app has taken it over, so the steps are
// found by their markup, not by their accessible names.
const steps: ((page: Page) => Promise<void>)[] = [
  (page) => clickAt(page, page.locator('#traditional-num-players')),
  (page) => page.keyboard.press('Control+a'),
  (page) => page.keyboard.press('1'),
  (page) => page.keyboard.press('0'),
  (page) => page.keyboard.press('Tab'),
  (page) => clickAt(page, page.locator('button.player-tile', { hasText: /^P1(?!\d)/ })),
  (page) => clickAt(page, page.locator('button.player-tile', { hasText: /^P3(?!\d)/ })),
];

async function clickAt(page: Page, target: ReturnType<Page['locator']>) {
  const box = (await target.first().boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

async function takeSteps(page: Page) {
  for (const step of steps) {
    await step(page);
    await page.waitForTimeout(50);
  }
}

/** What the steps left: the summary, the tiles and the number of players. */
async function outcome(page: Page) {
  return {
    summary: await summary(page),
    tiles: await page.locator('button.player-tile').allTextContents(),
    players: await page.locator('#traditional-num-players').inputValue(),
  };
}

test('clicks and keys on the first state before the app answers are applied once it does', async ({
  page,
}) => {
  // Two starts of the page and fourteen steps.
  test.slow();
  // The same steps on the page once it answers input: what the user meant.
  await page.goto('/');
  await expect(page.locator('#root')).not.toHaveAttribute('inert');
  await takeSteps(page);
  const meant = await outcome(page);
  expect(meant.players).toBe('10');
  expect(meant.summary['Players without squid:']).toBe('8');

  // Now with the app's script held back, as on a slow start: the first state is
  // painted and inert for as long as the steps take.
  let release = () => {};
  const held = new Promise<void>((go) => (release = go));
  await page.route(/\/assets\/late-[^/]*\.js$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto('/');
  await expect(page.locator('h1')).toBeVisible();
  await takeSteps(page);
  await expect(page.locator('#root')).toHaveAttribute('inert');
  release();
  await expect(page.locator('#root')).not.toHaveAttribute('inert');
  await expect.poll(() => outcome(page)).toEqual(meant);
});
