import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { expect, test, type Page } from '@playwright/test';
import { bodyRows, perPlayerTable, summary, tile } from '../e2e/pageHelpers';
import { progressiveRows, squidTile } from '../e2e/progressivePage';
import { startStaticHost } from './staticHost';
import { buildFiles, install, phone, start, webBuild } from './webApp';

test.use(phone);

const others = (skip: string, row: string[]) =>
  ['P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8']
    .filter((n) => n !== skip)
    .map((n) => [n, ...row]);

/** A pot won in each mode, by touch, and what the table then shows. */
async function potInEachMode(page: Page) {
  // Traditional: the winner takes a squid; the loser will be one of the other seven.
  await tile(page, 'P3').tap();
  await expect(tile(page, 'P3')).toContainText('P3Has squid');
  const traditional = async () =>
    (await bodyRows(perPlayerTable(page))).map(([name, , loser, equity]) => [name, loser, equity]);
  await expect.poll(traditional).toContainEqual(['P3', '0.0%', '+6.00']);
  await expect.poll(traditional).toEqual(expect.arrayContaining(others('P3', ['14.3%', '-0.86'])));

  await page.getByRole('button', { name: 'Progressive' }).tap();
  await squidTile(page, 'P1').tap();
  await expect
    .poll(() => progressiveRows(page))
    .toEqual([['P1', '1', '18.8494', '+28.8631'], ...others('P1', ['0', '35.0060', '-4.1233'])]);

  await page.getByRole('button', { name: 'Bounty' }).tap();
  await tile(page, 'P3').tap();
  await expect.poll(() => summary(page)).toMatchObject({ 'Current streak:': 'P3 (1 wins)' });
  await expect
    .poll(() => bodyRows(perPlayerTable(page)))
    .toContainEqual(['P3', '1', '+10.86', '+1.07']);
  await expect
    .poll(() => bodyRows(perPlayerTable(page)))
    .toContainEqual(['P9', '-', '+1.36', '-0.13']);

  // Each mode kept its own table.
  await page.getByRole('button', { name: 'Traditional' }).tap();
  await expect(tile(page, 'P3')).toContainText('P3Has squid');
}

test('installed, then started with the network gone: a pot won in every mode', async ({
  context,
}) => {
  const host = await startStaticHost(webBuild);
  const first = await install(context, host.url);
  await first.close();
  await host.close();
  await context.setOffline(true);

  const page = await start(context, host.url);
  const failed: string[] = [];
  page.on('requestfailed', (request) => failed.push(request.url()));
  await expect(page).toHaveTitle('pelorin-app');
  await potInEachMode(page);
  expect(failed).toEqual([]);
});

test('once installed, using the app sends nothing to the host', async ({ context }) => {
  const host = await startStaticHost(webBuild);
  const first = await install(context, host.url);
  await first.close();
  host.requests.length = 0;

  const page = await start(context, host.url);
  await potInEachMode(page);
  // All the host hears is the browser asking whether the worker has changed.
  expect(host.requests.filter((path) => path !== 'sw.js')).toEqual([]);
  await host.close();
});

test('the service worker keeps every file of the build, as built, and nothing else', async ({
  context,
}) => {
  const host = await startStaticHost(webBuild);
  const page = await install(context, host.url);
  const kept = await page.evaluate(async () => {
    const digests: Record<string, string> = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request))!.arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
        // Files whose names carry no hash are kept under their revision as well.
        const url = new URL(request.url);
        url.searchParams.delete('__WB_REVISION__');
        digests[url.href] = [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return digests;
  });
  await host.close();

  // The worker's own script is kept by the browser, not in the worker's cache.
  const files = (await buildFiles()).filter((file) => file !== 'sw.js');
  const built: Record<string, string> = {};
  for (const file of files) {
    const bytes = await readFile(join(webBuild, file));
    built[new URL(file, host.url).href] = createHash('sha256').update(bytes).digest('hex');
  }
  expect(kept).toEqual(built);
});
