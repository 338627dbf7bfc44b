import { expect, test, type Page } from '@playwright/test';
import { openCalculator, summary, tile } from './pageHelpers';
import { squidTile } from './progressivePage';

// The page in a desktop window, its shell stood in for: the channel the page
// hands its table to (WebKitGTK's on Linux, WebView2's on Windows) records each
// text, and a kept text is set before the page's scripts run, as the shell does
// after the page's process died.
async function inDesktopWindow(
  page: Page,
  shell: 'webkit' | 'webview',
  kept?: string,
  open = openCalculator,
) {
  await page.addInitScript(
    ([shell, kept]) => {
      const handed: string[] = ((window as any).handed = []);
      const channel = { postMessage: (text: string) => handed.push(text) };
      if (shell === 'webkit') (window as any).webkit = { messageHandlers: { table: channel } };
      else (window as any).chrome = { webview: channel };
      if (kept !== undefined) (window as any).keptTable = kept;
    },
    [shell, kept] as const,
  );
  await open(page);
}

const lastHanded = (page: Page) =>
  page.evaluate(() => (window as any).handed.at(-1) as string | undefined);

const notice = (page: Page) => page.getByText('The calculator stopped unexpectedly');

for (const shell of ['webkit', 'webview'] as const) {
  test(`a page loaded afresh starts from the table it handed over (${shell})`, async ({
    page,
    context,
  }) => {
    await inDesktopWindow(page, shell);
    await tile(page, 'P3').click();
    await page.getByRole('button', { name: 'Progressive' }).click();
    await page.getByRole('button', { name: 'One squid more for P2' }).click();
    await page.getByRole('button', { name: 'One squid more for P2' }).click();
    const before = await summary(page);
    const kept = await lastHanded(page);
    expect(JSON.parse(kept!).progressivePlayers[1].squidCount).toBe(2);
    await expect(notice(page)).toHaveCount(0);

    const again = await context.newPage();
    await inDesktopWindow(again, shell, kept);
    await expect(again.getByRole('button', { name: 'Progressive' })).toHaveAttribute(
      'aria-pressed',
      'true',
    );
    await expect(squidTile(again, 'P2')).toHaveAccessibleName('P2, 2 squids');
    expect(await summary(again)).toEqual(before);
    await expect(notice(again)).toHaveText(
      'The calculator stopped unexpectedly and has restarted. Your table is as you left it.',
    );
    await again.getByRole('button', { name: 'OK' }).click();
    await expect(notice(again)).toHaveCount(0);
    await again.getByRole('button', { name: 'Traditional' }).click();
    await expect(tile(again, 'P3')).toHaveText('P3Has squid');
    await expect(notice(again)).toHaveCount(0);
    expect(JSON.parse((await lastHanded(again))!).mode).toBe('traditional');
  });
}

test('a kept text that is no table is not started from', async ({ page }) => {
  await inDesktopWindow(page, 'webkit', '{"mode":"bounty","traditionalConfig":');
  await expect(page.getByRole('button', { name: 'Traditional' })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  await expect(tile(page, 'P1')).toHaveText('P1No squid');
  await expect(notice(page)).toHaveCount(0);
});

test('input made while the shell hides the first state is played on the kept table', async ({
  page,
  context,
}) => {
  await inDesktopWindow(page, 'webkit');
  await tile(page, 'P3').click();
  await expect
    .poll(async () => JSON.parse((await lastHanded(page))!).traditionalPlayers[2])
    .toMatchObject({ hasSquid: true });
  const kept = await lastHanded(page);

  // The page's late script held back: the first state stays inert meanwhile,
  // hidden as the Linux shell hides it while it brings a table back.
  const again = await context.newPage();
  let release = () => {};
  const held = new Promise<void>((go) => (release = go));
  await again.route(/\/assets\/late-[^/]*\.js$/, async (route) => {
    await held;
    await route.continue();
  });
  await inDesktopWindow(again, 'webkit', kept, (p) => p.goto('/').then(() => {}));
  await again.addStyleTag({ content: '#root[inert] { visibility: hidden !important; }' });
  const p5 = again.locator('button.player-tile', { hasText: /^P5(?!\d)/ });
  expect(await p5.evaluate((el) => el.checkVisibility({ visibilityProperty: true }))).toBe(false);
  const box = (await p5.boundingBox())!;
  await again.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  release();
  await expect(again.locator('#root')).not.toHaveAttribute('inert');
  await expect(tile(again, 'P3')).toHaveText('P3Has squid');
  await expect(tile(again, 'P5')).toHaveText('P5Has squid');
});
