import { expect, test, type Page } from '@playwright/test';
import { openCalculator, summary, tile } from './pageHelpers';

// A screen reader hears the figures a change brings: the player it concerns with
// that player's figures, then the shown mode's summary, read once from a polite
// status line after the user pauses, never at start-up.

const status = (page: Page) => page.getByRole('status');

/** The summary block as the status line reads it. */
const spoken = async (page: Page) =>
  Object.entries(await summary(page))
    .map(([label, value]) => `${label} ${value}`)
    .join(', ');

/** Records every text the status line takes from now on (and no longer before). */
const listen = (page: Page) =>
  page.evaluate(() => {
    const w = window as unknown as { heard: string[]; listener?: MutationObserver };
    w.listener?.disconnect();
    w.heard = [];
    const line = document.querySelector('[role="status"]')!;
    w.listener = new MutationObserver(() => {
      if (line.textContent) w.heard.push(line.textContent);
    });
    w.listener.observe(line, { childList: true, characterData: true, subtree: true });
  });
const heard = (page: Page) => page.evaluate(() => (window as unknown as { heard: string[] }).heard);

/** What the status line says after `change` and the pause that follows it. */
async function heardAfter(page: Page, change: () => Promise<unknown>) {
  await listen(page);
  await change();
  await page.clock.runFor(1000);
  return heard(page);
}

async function typeOver(page: Page, label: string, keys: string) {
  await page.getByLabel(label).click();
  await page.keyboard.press('ControlOrMeta+A');
  await page.keyboard.type(keys);
}

test('the status line is silent at start-up and reads the figures once after a change', async ({
  page,
}) => {
  await openCalculator(page);
  await expect(status(page)).toHaveAttribute('class', /visually-hidden/);
  await page.waitForTimeout(1000);
  await expect(status(page)).toHaveText('');

  // From here the page's clock moves only when the test says, so "a pause" is exact.
  await page.clock.install();
  expect(await heardAfter(page, () => tile(page, 'P1').click())).toEqual([
    'P1, has squid: Ante Adjustment +0.00 BB, Penalty Equity +6.00 BB. ' +
      'Players without squid: 7, Expected hands left: 12.7, Total penalty pool: 42 BB',
  ]);

  // A penalty typed key by key changes the figures at "1", "12" and "12.5"; with no
  // pause between the keys they are read once, at the end.
  expect(await heardAfter(page, () => typeOver(page, 'Penalty per player (BB)', '12.5'))).toEqual([
    'Players without squid: 7, Expected hands left: 12.7, Total penalty pool: 88 BB',
  ]);

  // A change that leaves the figures as they were is read again: retyping the
  // count starts a fresh list, which here has the same figures.
  const fresh = 'Players without squid: 8, Expected hands left: 13.7, Total penalty pool: 88 BB';
  expect(await heardAfter(page, () => typeOver(page, 'Number of players', '8'))).toEqual([fresh]);
  expect(await heardAfter(page, () => typeOver(page, 'Number of players', '8'))).toEqual([fresh]);
  expect(fresh).toBe(await spoken(page));

  // Another mode's figures, when the user brings that mode up.
  const bounty = page.getByRole('button', { name: 'Bounty', exact: true });
  expect(await heardAfter(page, () => bounty.click())).toEqual([
    'Current streak: No button, 3-in-a-row bounty: 10 BB/player, 4-in-a-row bounty: 20 BB/player',
  ]);
});

test('in the bounty game on a phone, a tap reads its player and a slider what it moved', async ({
  browser,
}) => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  await openCalculator(page, { mode: 'Bounty', tap: true });
  await expect(status(page)).toHaveText(/^Current streak: No button/);
  await page.clock.install();
  const summaryOn = (wins: number) =>
    `Current streak: P3 (${wins} wins), 3-in-a-row bounty: 10 BB/player, 4-in-a-row bounty: 20 BB/player`;

  expect(await heardAfter(page, () => tile(page, 'P3').tap())).toEqual([
    `P3, streak 1: Effective Ante +10.86 BB, Bounty Equity +1.07 BB. ${summaryOn(1)}`,
  ]);
  expect(await heardAfter(page, () => tile(page, 'P3').tap())).toEqual([
    `P3, streak 2: Effective Ante +97.78 BB, Bounty Equity +10.73 BB. ${summaryOn(2)}`,
  ]);

  // The slider by keyboard, 11.0% → 20.0% in eighteen half-percent steps, read once.
  const slider = page.getByRole('slider', { name: 'Streak 2 (going for 3)' });
  await slider.focus();
  expect(
    await heardAfter(page, async () => {
      for (let i = 0; i < 18; i++) await page.keyboard.press('ArrowRight');
    }),
  ).toEqual([
    'Streak holder win probability: Streak 2 (going for 3) 20.0%. ' +
      'P3, streak 2: Effective Ante +97.78 BB, Bounty Equity +19.31 BB. ' +
      'every other player: Effective Ante +4.83 BB, Bounty Equity -2.41 BB. ' +
      summaryOn(2),
  ]);
  await context.close();
});
