import AxeBuilder from '@axe-core/playwright';
import { expect, test, type BrowserContext, type Page, type TestInfo } from '@playwright/test';
import { tile } from '../e2e/pageHelpers';
import { startStaticHost } from './staticHost';
import { closeLastWindow, install, nextVersion, phone, start, webBuild } from './webApp';

test.use(phone);

const notice = (page: Page) => page.getByRole('status').getByText(/^A new version is ready/);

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
  await expect(tile(page, 'P3')).toHaveText('P3Has squid');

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
  // Readable in both contrast settings, its buttons named.
  for (const contrast of ['no-preference', 'more'] as const) {
    await page.emulateMedia({ contrast });
    const { violations } = await new AxeBuilder({ page }).include('.update-notice').analyze();
    expect(violations, contrast).toEqual([]);
  }
  await page.getByRole('button', { name: 'Later' }).tap();
  await expect(notice(page)).toHaveCount(0);
  await expect(tile(page, 'P3')).toHaveText('P3Has squid');
  await closeLastWindow(context, page);

  const restarted = await start(context, host.url);
  await expect(restarted).toHaveTitle('pelorin-app next');
  await expect(tile(restarted, 'P3')).toHaveText('P3Has squid');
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
  await expect(tile(page, 'P3')).toHaveText('P3Has squid');
  await host.close();
});
