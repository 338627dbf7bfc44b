import { expect, test, type Page } from '@playwright/test';
import { openCalculator, summary, tile } from './pageHelpers';

// A screen reader hears the figures a change brings: the shown mode's summary,
// read once from a polite status line after the user pauses, never at start-up.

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
