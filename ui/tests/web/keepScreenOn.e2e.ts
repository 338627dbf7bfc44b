import { expect, test, type BrowserContext } from '@playwright/test';
import { startStaticHost } from './staticHost';
import { calculatorReady, phone, webBuild } from './webApp';

// A phone lying on the table locks after its timeout; the web app can keep its
// screen on while it is shown. The browser's lock is stood in for, so the test
// sees each request and release, and the app can be hidden and shown again.

test.use(phone);

/** A stand-in Screen Wake Lock and a page visibility the test sets. */
function standIn() {
  const w = window as unknown as {
    locks: string[];
    hide: (hidden: boolean) => void;
  };
  w.locks = [];
  let hidden = false;
  Object.defineProperty(document, 'visibilityState', {
    get: () => (hidden ? 'hidden' : 'visible'),
  });
  w.hide = (h) => {
    hidden = h;
    document.dispatchEvent(new Event('visibilitychange'));
  };
  const wakeLock = {
    async request(type: string) {
      w.locks.push(`request ${type}`);
      const sentinel = new EventTarget() as EventTarget & { release(): Promise<void> };
      sentinel.release = async () => {
        w.locks.push('release');
        sentinel.dispatchEvent(new Event('release'));
      };
      return sentinel;
    },
  };
  Object.defineProperty(navigator, 'wakeLock', { value: wakeLock, configurable: true });
}

const locks = (context: BrowserContext) =>
  context
    .pages()
    .at(-1)!
    .evaluate(() => (window as unknown as { locks: string[] }).locks);

test('"Keep screen on" holds the screen while the app is shown, and is remembered', async ({
  context,
}) => {
  await context.addInitScript(standIn);
  const host = await startStaticHost(webBuild);
  const page = await context.newPage();
  await page.goto(host.url);
  await calculatorReady(page);
  const toggle = page.getByRole('switch', { name: 'Keep screen on' });
  await expect(toggle).not.toBeChecked();
  expect(await locks(context)).toEqual([]);
  const box = (await toggle.boundingBox())!;
  expect(box.height, 'a finger-sized target').toBeGreaterThanOrEqual(44);

  await toggle.tap();
  await expect(toggle).toBeChecked();
  await expect.poll(() => locks(context)).toEqual(['request screen']);
  // Hidden, the lock is let go; shown again, it is taken again.
  await page.evaluate(() => (window as unknown as { hide: (h: boolean) => void }).hide(true));
  await page.evaluate(() => (window as unknown as { hide: (h: boolean) => void }).hide(false));
  await expect.poll(() => locks(context)).toEqual(['request screen', 'release', 'request screen']);

  // Remembered with the table: the next start holds the screen at once.
  await page.reload();
  await calculatorReady(page);
  await expect(page.getByRole('switch', { name: 'Keep screen on' })).toBeChecked();
  await expect.poll(() => locks(context)).toEqual(['request screen']);
  await page.getByRole('switch', { name: 'Keep screen on' }).tap();
  await expect.poll(() => locks(context)).toEqual(['request screen', 'release']);
  await page.reload();
  await calculatorReady(page);
  await expect(page.getByRole('switch', { name: 'Keep screen on' })).not.toBeChecked();
  await host.close();
});

test('where the browser cannot keep the screen on, no switch is offered', async ({ context }) => {
  await context.addInitScript(() => {
    delete (Navigator.prototype as { wakeLock?: unknown }).wakeLock;
  });
  const host = await startStaticHost(webBuild);
  const page = await context.newPage();
  await page.goto(host.url);
  await calculatorReady(page);
  await expect(page.getByRole('heading', { name: 'Pelorin' })).toBeVisible();
  await expect(page.getByRole('switch')).toHaveCount(0);
  await host.close();
});
