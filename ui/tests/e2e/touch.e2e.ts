import { expect, test, type Locator, type Page } from '@playwright/test';
import { modes, openCalculator, summary } from './pageHelpers';

// The calculator on a touch screen, from a phone held upright to the desktop
// window's default size, as a finger uses it: taps, never a hovering pointer.

test.use({ hasTouch: true });

const sizes = [
  [320, 568],
  [375, 667],
  [414, 896],
  [768, 1024],
  [1024, 600],
  [1200, 800],
] as const;

const squidTile = (page: Page, name: string) =>
  page.getByRole('button', { name: new RegExp(`^${name}, `) });
const squidCount = async (page: Page, name: string) =>
  Number((await squidTile(page, name).getAttribute('aria-label'))!.match(/(\d+) squid/)![1]);

/**
 * Every point of a field's box, two pixels apart, as a tap there would find it:
 * the field (its rounded corners find the box around it, which does nothing), or
 * an arrow. Returns the points that would reach an arrow not drawn, or anything
 * else, and how many points reach each drawn arrow (a 24-pixel square holds 144).
 */
async function fieldHits(field: Locator) {
  return field.evaluate((input) => {
    const box = input.getBoundingClientRect();
    const stepped = input.closest('.stepped-field')!;
    const stray: string[] = [];
    const arrows = { up: 0, down: 0 };
    for (let y = Math.ceil(box.top); y < box.bottom; y += 2) {
      for (let x = Math.ceil(box.left); x < box.right; x += 2) {
        const hit = document.elementFromPoint(x, y);
        const arrow = hit?.closest<HTMLElement>('.step-arrow');
        if (arrow?.checkVisibility({ opacityProperty: true, visibilityProperty: true })) {
          arrows[arrow.classList.contains('step-up') ? 'up' : 'down']++;
        } else if (arrow || !hit || !stepped.contains(hit)) {
          stray.push(`${x},${y}: ${hit?.outerHTML.slice(0, 60)}`);
        }
      }
    }
    return { stray, arrows };
  });
}

for (const [width, height] of sizes) {
  test(`${width}x${height}: a tap on a number field steps it only on a drawn arrow`, async ({
    page,
  }) => {
    test.slow();
    for (const mode of modes) {
      await openCalculator(page, { width, height, mode, tap: true });
      const fields = page.getByRole('spinbutton');
      for (const field of await fields.all()) {
        const name = await field.getAttribute('id');
        await field.scrollIntoViewIfNeeded();
        const { stray, arrows } = await fieldHits(field);
        expect(stray, `${mode} ${name}`).toEqual([]);
        // Without hover the arrows are always drawn, each at least 24 pixels square.
        expect(arrows.up, `${mode} ${name} up`).toBeGreaterThanOrEqual(12 * 12);
        expect(arrows.down, `${mode} ${name} down`).toBeGreaterThanOrEqual(12 * 12);
      }

      // Taps on the field's text only put the caret there. (A tap right beside a
      // drawn arrow may be taken as meant for it: the browser moves taps onto the
      // nearest target within the finger's reach.)
      const count = page.getByLabel('Number of players');
      const before = await count.inputValue();
      const box = (await count.boundingBox())!;
      const arrowsLeft = (await count.locator('..').locator('.step-down').boundingBox())!.x;
      for (const x of [box.x + 4, box.x + box.width / 2, arrowsLeft - 16]) {
        await page.touchscreen.tap(x, box.y + box.height / 2);
        await expect(count).toHaveValue(before);
        await count.blur();
      }
    }
  });
}

test('a tap on an arrow steps the field once, and brings up no keyboard', async ({ page }) => {
  await openCalculator(page, { width: 375, height: 667, mode: 'Traditional', tap: true });
  const penalty = page.getByLabel('Penalty per player (BB)');
  const arrows = page.locator('.stepped-field:has(#traditional-penalty)');
  await arrows.locator('.step-up').tap();
  await expect(penalty).toHaveValue('6.5');
  await expect.poll(async () => (await summary(page))['Total penalty pool:']).toBe('46 BB');
  await arrows.locator('.step-down').tap();
  await arrows.locator('.step-down').tap();
  await expect(penalty).toHaveValue('5.5');
  // The field never took the focus, so a phone shows no on-screen keyboard.
  await expect(penalty).not.toBeFocused();
});

test('with a mouse the arrows of a field at rest are neither drawn nor hit', async ({
  browser,
}) => {
  const page = await browser.newPage({ hasTouch: false });
  await page.setViewportSize({ width: 1200, height: 800 });
  await openCalculator(page);
  const count = page.getByLabel('Number of players');
  const { stray, arrows } = await fieldHits(count);
  expect(stray).toEqual([]);
  expect(arrows).toEqual({ up: 0, down: 0 });
  // The pointer over the field draws them, and then they step.
  await count.hover();
  await page.locator('.stepped-field:has(#traditional-num-players) .step-up').click();
  await expect(count).toHaveValue('9');
  await page.close();
});

/** Each tile's box, and the boxes of the targets inside it. */
async function tileTargets(page: Page) {
  return page.locator('.stepper-tile').evaluateAll((tiles) =>
    tiles.map((tile) => {
      const box = (el: Element) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      };
      return {
        name: tile.querySelector('.stepper-tile-hit')!.getAttribute('aria-label')!,
        tile: box(tile),
        steps: [...tile.querySelectorAll('.step-button')].map(box),
      };
    }),
  );
}

for (const [width, height] of sizes) {
  test(`${width}x${height}: every step button lies inside its own tile`, async ({ page }) => {
    test.slow();
    for (const mode of ['Progressive', 'Bounty'] as const) {
      await openCalculator(page, { width, height, mode, tap: true });
      // The widest counts: two digits on a progressive tile, the bounty holder's streak.
      if (mode === 'Progressive') {
        for (let i = 0; i < 10; i++) await squidTile(page, 'P2').tap();
      } else {
        await page.getByRole('button', { name: /^P2 / }).tap();
      }
      const tiles = await tileTargets(page);
      for (const { name, tile, steps } of tiles) {
        for (const step of steps) {
          expect(step.right - step.left, `${mode} ${name}`).toBeGreaterThanOrEqual(24);
          expect(step.bottom - step.top, `${mode} ${name}`).toBeGreaterThanOrEqual(24);
          expect(step.left, `${mode} ${name}`).toBeGreaterThanOrEqual(tile.left);
          expect(step.right, `${mode} ${name}`).toBeLessThanOrEqual(tile.right);
          expect(step.top, `${mode} ${name}`).toBeGreaterThanOrEqual(tile.top);
          expect(step.bottom, `${mode} ${name}`).toBeLessThanOrEqual(tile.bottom);
        }
      }
      // Tiles stand apart, so no target of one reaches into its neighbour.
      for (const [i, a] of tiles.entries()) {
        for (const b of tiles.slice(i + 1)) {
          const apart =
            a.tile.right <= b.tile.left ||
            b.tile.right <= a.tile.left ||
            a.tile.bottom <= b.tile.top ||
            b.tile.bottom <= a.tile.top;
          expect(apart, `${mode}: ${a.name} and ${b.name}`).toBe(true);
        }
      }
    }

    // What was reported at 320 pixels: a tap on P1's "+" took a squid from P2.
    await openCalculator(page, { width, height, mode: 'Progressive', tap: true });
    await squidTile(page, 'P2').tap();
    await page.getByRole('button', { name: 'One squid more for P1' }).tap();
    expect([await squidCount(page, 'P1'), await squidCount(page, 'P2')]).toEqual([1, 1]);
    await page.getByRole('button', { name: 'One squid fewer for P2' }).tap();
    expect([await squidCount(page, 'P1'), await squidCount(page, 'P2')]).toEqual([1, 0]);
  });
}

/**
 * Every control a finger can reach that is smaller than 24 pixels either way, with
 * the others its 24-pixel circle (centred on it) touches: a target, or the circle
 * of another small target.
 */
async function crowdedTargets(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const targets = [
      ...document.querySelectorAll<HTMLElement>('button, input, select, [tabindex="0"]'),
    ]
      .filter((el) => el.checkVisibility({ visibilityProperty: true }))
      .map((el) => ({ el, r: el.getBoundingClientRect() }))
      .filter(({ r }) => r.width > 0 && r.height > 0);
    const small = targets.filter(({ r }) => r.width < 24 || r.height < 24);
    const centre = (r: DOMRect) => [r.left + r.width / 2, r.top + r.height / 2];
    const distanceToBox = ([x, y]: number[], r: DOMRect) =>
      Math.hypot(Math.max(r.left - x, 0, x - r.right), Math.max(r.top - y, 0, y - r.bottom));
    const crowded: string[] = [];
    for (const s of small) {
      const c = centre(s.r);
      for (const t of targets) {
        if (t === s || t.el.contains(s.el) || s.el.contains(t.el)) continue;
        const [tx, ty] = centre(t.r);
        const circles = small.includes(t) && Math.hypot(c[0] - tx, c[1] - ty) < 24;
        if (circles || distanceToBox(c, t.r) < 12)
          crowded.push(`${s.el.outerHTML.slice(0, 50)} near ${t.el.outerHTML.slice(0, 50)}`);
      }
    }
    return crowded;
  });
}

for (const [width, height] of sizes) {
  test(`${width}x${height}: every target is 24 pixels or has room around it`, async ({ page }) => {
    for (const mode of modes) {
      await openCalculator(page, { width, height, mode, tap: true });
      if (mode === 'Bounty') await page.getByRole('button', { name: /^P3 / }).tap();
      expect(await crowdedTargets(page), mode).toEqual([]);
    }
  });
}

/** Summary labels and values that run out of their cell, or break inside a word. */
async function unreadableSummary(page: Page): Promise<string[]> {
  return page.locator('.summary-figure').evaluateAll((cells) =>
    cells.flatMap((cell) => {
      const wrong: string[] = [];
      const edge = cell.getBoundingClientRect().right + 0.5;
      for (const part of cell.children) {
        const text = part.firstChild!;
        const range = document.createRange();
        range.selectNodeContents(part);
        for (const line of range.getClientRects())
          if (line.right > edge) wrong.push(`${part.textContent} runs out of its cell`);
        // Each word on one line.
        let at = 0;
        for (const word of part.textContent!.split(' ')) {
          range.setStart(text, at);
          range.setEnd(text, at + word.length);
          const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
          if (lines.size > 1 && part.tagName === 'DT') wrong.push(`"${word}" broken`);
          at += word.length + 1;
        }
      }
      return wrong;
    }),
  );
}

for (const [width, height] of sizes) {
  test(`${width}x${height}: summary labels and values stay inside their cells`, async ({
    page,
  }) => {
    for (const mode of modes) {
      await openCalculator(page, { width, height, mode, tap: true });
      expect(await unreadableSummary(page), mode).toEqual([]);
    }
    // The longest label and value: the multiplier format's pool, the payers' count.
    await openCalculator(page, { width, height, mode: 'Progressive', tap: true });
    await page.getByLabel('Penalty format').selectOption('multiplier');
    expect(await unreadableSummary(page), 'multiplier format').toEqual([]);
  });
}
