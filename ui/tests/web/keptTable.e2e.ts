import { expect, test, type BrowserContext, type Page } from '@playwright/test';
import { shownTable, tile } from '../e2e/pageHelpers';
import { squidTile } from '../e2e/progressivePage';
import { startStaticHost } from './staticHost';
import { calculatorReady, install, phone, start, webBuild } from './webApp';

// The phone closes an app in the background whenever it needs the memory: the
// table comes back on the next start, as it was, for an evening and the night after.

test.use(phone);

/** The table kept on the device, as the page handed it over. */
const kept = (page: Page) =>
  page.evaluate(() => JSON.parse(JSON.parse(localStorage.getItem('corvantis.table')!).text));

/** Squids in two modes, a holder on a streak and a custom win chance; the bounty mode shown. */
async function playSomeHands(page: Page) {
  await tile(page, 'P3').tap();
  await page.getByRole('button', { name: 'Progressive' }).tap();
  await squidTile(page, 'P2').tap();
  await squidTile(page, 'P2').tap();
  await page.getByRole('button', { name: 'Bounty' }).tap();
  await tile(page, 'P5').tap();
  await tile(page, 'P5').tap();
  const slider = page.getByRole('slider', { name: 'Streak 2 (going for 3)' });
  await slider.focus();
  for (let i = 0; i < 5; i++) await slider.press('ArrowRight');
  await expect(page.locator('.streak-slider-value').nth(1)).toHaveText('13.5%');
  // Kept once the page has drawn the change.
  await expect
    .poll(async () => (await kept(page)).bountyConfig.streakWinProbs)
    .toEqual({ 2: 0.135 });
}

async function installed(context: BrowserContext) {
  const host = await startStaticHost(webBuild);
  await (await install(context, host.url)).close();
  return host;
}

test('the table comes back after a reload and after the app was closed', async ({ context }) => {
  const host = await installed(context);
  const page = await start(context, host.url);
  await playSomeHands(page);
  const played = await shownTable(page);
  await page.reload();
  await calculatorReady(page);
  expect(await shownTable(page)).toBe(played);
  // No notice: coming back is what the app does.
  await expect(page.locator('.notice-bar')).toHaveCount(0);
  await page.close();

  const again = await start(context, host.url);
  expect(await shownTable(again)).toBe(played);
  await host.close();
});

test('after twelve hours, or without storage, the app starts afresh without an error', async ({
  context,
}) => {
  const host = await installed(context);
  const page = await start(context, host.url);
  const fresh = await shownTable(page);
  await tile(page, 'P3').tap();
  await expect.poll(async () => (await kept(page)).traditionalPlayers[2].hasSquid).toBe(true);
  // The last change twelve hours and a minute ago.
  await page.evaluate(() => {
    const kept = JSON.parse(localStorage.getItem('corvantis.table')!);
    kept.at -= (12 * 60 + 1) * 60 * 1000;
    localStorage.setItem('corvantis.table', JSON.stringify(kept));
  });
  await page.reload();
  await calculatorReady(page);
  expect(await shownTable(page)).toBe(fresh);
  await page.close();

  // Storage that refuses, and storage that is full.
  for (const refuse of [
    () =>
      Object.defineProperty(window, 'localStorage', {
        get: () => {
          throw new DOMException('no', 'SecurityError');
        },
      }),
    () =>
      (Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      }),
  ]) {
    const errors: string[] = [];
    const denied = await context.newPage();
    denied.on('pageerror', (error) => errors.push(error.message));
    denied.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await denied.addInitScript(refuse);
    await denied.goto(host.url);
    await calculatorReady(denied);
    await tile(denied, 'P3').tap();
    await expect(tile(denied, 'P3')).toContainText('P3Has squid');
    await denied.reload();
    await calculatorReady(denied);
    expect(await shownTable(denied)).toBe(fresh);
    expect(errors).toEqual([]);
    await denied.close();
  }
  await host.close();
});
