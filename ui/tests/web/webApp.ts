import { createHash } from 'node:crypto';
import { cp, readdir, readFile, writeFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, type BrowserContext, type Page } from '@playwright/test';

/** What `make web` builds. */
export const webBuild = fileURLToPath(new URL('../../../build/web', import.meta.url));

/** A phone held upright, as the installed app's window. */
export const phone = {
  viewport: { width: 375, height: 667 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};

/** Every file of a build, as paths below its folder. */
export async function buildFiles(folder = webBuild): Promise<string[]> {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath, entry.name)))
    .sort();
}

/**
 * The next version as a build makes it, in its own folder: a document with another
 * title, and the service worker's list giving the document its new revision (the
 * MD5 of its content), so the worker itself differs from the last one.
 */
export async function nextVersion(folder: string, title: string) {
  await cp(webBuild, folder, { recursive: true });
  const document = join(folder, 'index.html');
  const html = (await readFile(document, 'utf8')).replace(
    /<title>[^<]*<\/title>/,
    `<title>${title}</title>`,
  );
  await writeFile(document, html);
  const worker = join(folder, 'sw.js');
  const entry = /\{url:"index\.html",revision:"[0-9a-f]{32}"\}/;
  const sw = await readFile(worker, 'utf8');
  expect(sw, 'the worker lists the document with its revision').toMatch(entry);
  const revision = createHash('md5').update(html).digest('hex');
  await writeFile(worker, sw.replace(entry, `{url:"index.html",revision:"${revision}"}`));
}

/** The calculator has taken over its first state and answers input. */
export async function calculatorReady(page: Page) {
  await expect(page.locator('#root')).not.toHaveAttribute('inert');
}

/**
 * Visits the app once, as a phone's browser does before it is added to the home
 * screen, and waits until the service worker has kept every file.
 */
export async function install(context: BrowserContext, url: string): Promise<Page> {
  const page = await context.newPage();
  await page.goto(url);
  await calculatorReady(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  return page;
}

/** Starts the installed app in a new window: the service worker answers from the start. */
export async function start(context: BrowserContext, url: string): Promise<Page> {
  const page = await context.newPage();
  await page.goto(url);
  await calculatorReady(page);
  expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
  return page;
}

/**
 * Closes the app's last window, and waits until a new version that was waiting
 * has taken over, as it has by the time a player next starts the app. (Opened at
 * once, a window may still get the old version, which then waits one start more.)
 */
export async function closeLastWindow(context: BrowserContext, page: Page) {
  const app = page.url();
  await page.close();
  // A page of the host outside the app: it can see the app's worker without being
  // one of the windows the worker waits for.
  const outside = await context.newPage();
  await outside.goto(new URL('/', app).href);
  await expect
    .poll(() =>
      outside.evaluate(async (app) => {
        const registration = await navigator.serviceWorker.getRegistration(app);
        return registration?.waiting === null && registration.active?.state;
      }, app),
    )
    .toBe('activated');
  await outside.close();
}
