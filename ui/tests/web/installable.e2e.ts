import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';
import { startStaticHost, type StaticHost } from './staticHost';
import { install, phone, webBuild } from './webApp';

test.use(phone);

let host: StaticHost;
test.beforeEach(async () => {
  host = await startStaticHost(webBuild);
});
test.afterEach(() => host.close());

interface Icon {
  src: string;
  sizes: string;
  type: string;
  purpose?: string;
}

/**
 * An icon as the browser decodes it: its type and size, and where it breaks the
 * rule for icons that launchers cut to their own shape. Such an icon is a full
 * square, opaque everywhere, with nothing but its background outside the middle
 * circle of 80 % of its width, the part every mask keeps (the edges of the
 * picture's own rounded square, drawn on the same colour, may differ from it by a
 * rounding step or two).
 */
async function inspectIcon(page: Page, url: string) {
  return page.evaluate(async (url) => {
    const response = await fetch(url);
    const bitmap = await createImageBitmap(await response.blob());
    const { width, height } = bitmap;
    const context = new OffscreenCanvas(width, height).getContext('2d')!;
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, width, height).data;
    let notOpaque = 0;
    let outsideSafeCircle = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const x = (i / 4) % width;
      const y = Math.floor(i / 4 / width);
      if (pixels[i + 3] !== 255) notOpaque++;
      const offCorner = [0, 1, 2].some((c) => Math.abs(pixels[i + c] - pixels[c]) > 2);
      if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width && offCorner) {
        outsideSafeCircle++;
      }
    }
    const size = `${width}x${height}`;
    return { type: response.headers.get('content-type'), size, notOpaque, outsideSafeCircle };
  }, url);
}

const fullSquareWithinSafeCircle = { notOpaque: 0, outsideSafeCircle: 0 };

test('the manifest names the app, its colours, icons and folder; Chromium can install it', async ({
  context,
}) => {
  const page = await install(context, host.url);
  const cdp = await context.newCDPSession(page);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  expect(errors).toEqual([]);
  expect(url).toBe(new URL('manifest.webmanifest', host.url).href);
  // A test's browser context is incognito, where Chromium installs nothing; no
  // other reason may stand in the way.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  expect(installabilityErrors.map((e) => e.errorId)).toEqual(['in-incognito']);

  const manifest = JSON.parse(data!);
  expect(manifest).toMatchObject({ name: 'Corvantis', display: 'standalone' });
  const pageBackground = await page.evaluate(() =>
    getComputedStyle(document.documentElement).getPropertyValue('--page-bg'),
  );
  expect(manifest.background_color).toBe(pageBackground);
  expect(manifest.theme_color).toBe(pageBackground);
  await expect(page.locator('meta[name="theme-color"]')).toHaveAttribute('content', pageBackground);

  // The app lives in its host's folder and starts inside its own scope.
  const start = new URL(manifest.start_url, url).href;
  const scope = new URL(manifest.scope, url).href;
  expect(scope.startsWith(host.url)).toBe(true);
  expect(start.startsWith(scope)).toBe(true);

  const icons: Icon[] = manifest.icons;
  expect(icons.filter((icon) => icon.purpose === 'maskable')).toHaveLength(1);
  for (const icon of icons) {
    const image = await inspectIcon(page, new URL(icon.src, url).href);
    expect(image, icon.src).toMatchObject({ type: icon.type, size: icon.sizes });
    if (icon.purpose === 'maskable') expect(image).toMatchObject(fullSquareWithinSafeCircle);
  }
  // iOS's home-screen icon, also cut by the system.
  const touchIcon = await page.locator('link[rel="apple-touch-icon"]').getAttribute('href');
  expect(await inspectIcon(page, new URL(touchIcon!, page.url()).href)).toMatchObject({
    size: '180x180',
    ...fullSquareWithinSafeCircle,
  });
});

test("the desktop shell's policy holds: no inline script, nothing from elsewhere", async ({
  context,
}) => {
  const page = await install(context, host.url);
  const header = await readFile(new URL('../../../src/lib/packed_resources.hpp', import.meta.url));
  const policy = /kPageContentSecurityPolicy =\s*"([^"]+)";/.exec(header.toString())![1];
  // First in the document, so it governs everything after it.
  await expect(page.locator('head > :first-child')).toHaveAttribute(
    'http-equiv',
    'Content-Security-Policy',
  );
  await expect(page.locator('head > :first-child')).toHaveAttribute('content', policy);

  const refused = await page.evaluate(async () => {
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.head.append(script);
    const elsewhere = await fetch('https://example.invalid/').then(
      () => 'fetched',
      () => 'refused',
    );
    return { inline: 'inlineRan' in window ? 'ran' : 'refused', elsewhere };
  });
  expect(refused).toEqual({ inline: 'refused', elsewhere: 'refused' });
});
