import AxeBuilder from '@axe-core/playwright';
import { expect, test, type BrowserContext, type Page, type TestInfo } from '@playwright/test';
import { scrollPage, tile } from '../e2e/pageHelpers';
import { startStaticHost } from './staticHost';
import { closeLastWindow, install, nextVersion, phone, start, webBuild } from './webApp';

test.use(phone);

const sentence =
  'A new version is ready: it starts the next time you open the calculator, and restarting now keeps your table.';
/** The notice's live region: what a screen reader reads when the notice comes. */
const notice = (page: Page) =>
  page.locator('[aria-live="polite"]').getByText(/^A new version is ready/);
const bar = (page: Page) => page.locator('.notice-bar');

/**
 * The app installed and started, a squid on the table, and the host then given the
 * next version, which the browser fetches when it next checks for one.
 */
async function nextVersionFetched(context: BrowserContext, testInfo: TestInfo) {
  const host = await startStaticHost(webBuild);
  const first = await install(context, host.url);
  await first.close();
  const page = await start(context, host.url);
  await tile(page, 'P3').tap();
  await expect(tile(page, 'P3')).toContainText('P3Has squid');

  const next = testInfo.outputPath('next');
  await nextVersion(next, 'pelorin-app next');
  host.serve(next);
  // The check a browser makes at each start, and by itself now and then.
  await page.evaluate(async () => {
    await (await navigator.serviceWorker.getRegistration())!.update();
  });
  // The notice comes once every changed file of the new version is on the phone.
  await expect(notice(page)).toBeVisible({ timeout: 30_000 });
  return { host, page };
}

test('a new version waits for the next start; the table stays', async ({ context }, testInfo) => {
  const { host, page } = await nextVersionFetched(context, testInfo);
  await expect(page).toHaveTitle('pelorin-app');
  // Read as one sentence, its buttons reached as buttons; readable in both contrast settings.
  await expect(page.locator('[aria-live="polite"]', { hasText: 'new version' })).toHaveText(
    sentence,
  );
  for (const contrast of ['no-preference', 'more'] as const) {
    await page.emulateMedia({ contrast });
    const { violations } = await new AxeBuilder({ page }).include('.notice-bar').analyze();
    expect(violations, contrast).toEqual([]);
  }
  // A slim bar on the window's bottom edge, with a finger's targets, that the page
  // makes room for: scrolled to its end, the last tile stands clear above it.
  const view = page.viewportSize()!;
  const box = (await bar(page).boundingBox())!;
  expect(box.y + box.height).toBeCloseTo(view.height, 0);
  for (const name of ['Restart now', 'Later']) {
    const target = (await bar(page).getByRole('button', { name }).boundingBox())!;
    expect(Math.min(target.width, target.height), name).toBeGreaterThanOrEqual(44);
  }
  await scrollPage(page, { top: 1e6 });
  const matrix = page.getByRole('region', { name: 'Heads-up Ante Adjustment [BB]' });
  expect(
    (await matrix.boundingBox())!.y + (await matrix.boundingBox())!.height,
  ).toBeLessThanOrEqual(box.y);
  await page.getByRole('button', { name: 'Later' }).tap();
  await expect(notice(page)).toHaveCount(0);
  await expect(tile(page, 'P3')).toContainText('P3Has squid');
  await closeLastWindow(context, page);

  const restarted = await start(context, host.url);
  await expect(restarted).toHaveTitle('pelorin-app next');
  await expect(tile(restarted, 'P3')).toContainText('P3Has squid');
  await expect(notice(restarted)).toHaveCount(0);
  await host.close();
});

test('"Restart now" on the notice starts the new version at once, with the table', async ({
  context,
}, testInfo) => {
  const { host, page } = await nextVersionFetched(context, testInfo);
  await expect(notice(page)).toHaveText(/restarting now keeps your table\.$/);
  await page.getByRole('button', { name: 'Restart now' }).tap();
  await expect(page).toHaveTitle('pelorin-app next');
  await expect(tile(page, 'P3')).toContainText('P3Has squid');
  await host.close();
});
