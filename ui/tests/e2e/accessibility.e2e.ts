import AxeBuilder from '@axe-core/playwright';
import { expect, test, type Page } from '@playwright/test';
import { keptDefaultContrast, type KeptFinding } from './keptContrast';
import { clickTiles, openCalculator, tile } from './pageHelpers';

const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const panel = (page: Page) => page.getByRole('region', { name: 'Configuration' });
const results = (page: Page) => page.getByRole('region', { name: 'Results' });
const probabilities = (page: Page) =>
  page.getByRole('group', { name: 'Streak holder win probability' });
const slider = (page: Page, k: number) =>
  page.getByRole('slider', { name: new RegExp(`^Streak ${k} `) });

test('the accessibility tree names what each control does and holds', async ({ page }) => {
  // Many steps through all three modes: slow on a busy machine.
  test.slow();
  await openCalculator(page);
  await clickTiles(page, 'P2');
  await expect(page.getByRole('group', { name: 'Calculator mode' })).toMatchAriaSnapshot(`
    - button "Traditional" [pressed]
    - button "Progressive"
    - button "Bounty"
  `);
  await expect(panel(page)).toMatchAriaSnapshot(`
    - button "Reset player state": RESET
    - button "P1 No squid"
    - button "P2 Has squid" [pressed]
  `);
  await expect(results(page)).toMatchAriaSnapshot(`
    - heading "Results"
    - button "Reset player state": RESET
    - term: "Players without squid:"
    - definition: "7"
  `);

  await button(page, 'Progressive').click();
  await page.getByRole('button', { name: /^P1, / }).click();
  await expect(panel(page)).toMatchAriaSnapshot(`
    - button "Reset squid counts": RESET
    - button "P1, 1 squid"
    - button "One squid fewer for P1": "-"
    - button "One squid more for P1": +
    - button "P2, 0 squids"
    - button "One squid fewer for P2" [disabled]: "-"
  `);
  await expect(results(page).getByRole('button')).toHaveAccessibleName('Reset squid counts');

  await button(page, 'Bounty').click();
  await clickTiles(page, 'P3', 'P3');
  await slider(page, 2).focus();
  await page.keyboard.press('ArrowRight');
  await expect(panel(page)).toMatchAriaSnapshot(`
    - group "Streak holder win probability":
      - button "Reset win probabilities": RESET
      - paragraph: "Adjust if the streak holder plays harder (higher win %). Default: 11.1% (1/9)"
      - slider "Streak 1 (going for 2)"
      - slider "Streak 2 (going for 3)"
      - slider "Streak 3 (going for 4)"
    - group "Bounty Button State":
      - button "Reset button state": RESET
      - button "P2 No streak"
      - button "P3 streak 2"
      - button "Lower P3's streak": "-"
      - button "Raise P3's streak": +
      - button "P4 No streak"
  `);
  await expect(results(page).getByRole('button')).toHaveAccessibleName('Reset button state');
  // A slider speaks the percentage shown beside it, not the step its handle sits on.
  // (Chromium's own tree reports the native value here, so the attribute is checked.)
  for (const [k, shown] of [
    [1, '11.1%'],
    [2, '11.5%'],
    [3, '11.1%'],
  ] as const) {
    await expect(slider(page, k)).toHaveAttribute('aria-valuetext', shown);
    await expect(page.locator('.streak-slider-value').nth(k - 1)).toHaveText(shown);
  }
});

test('focus stays near a control that goes away', async ({ page }) => {
  test.slow();
  await openCalculator(page);
  const press = async (name: string) => {
    await button(page, name).focus();
    await page.keyboard.press('Enter');
  };

  await button(page, 'Progressive').click();
  await page.getByRole('button', { name: /^P1, / }).click();
  await press('One squid fewer for P1');
  await expect(page.getByRole('button', { name: 'P1, 0 squids' })).toBeFocused();
  // Nine squids on P2, then "+" hands out the last one and disables itself.
  for (let i = 0; i < 9; i++) await page.getByRole('button', { name: /^P2, / }).click();
  await press('One squid more for P4');
  await expect(button(page, 'One squid more for P4')).toBeDisabled();
  await expect(page.getByRole('button', { name: 'P4, 1 squid' })).toBeFocused();

  await button(page, 'Bounty').click();
  await clickTiles(page, 'P3');
  await press("Lower P3's streak");
  await expect(tile(page, 'P3')).toHaveAccessibleName('P3 No streak');
  await expect(tile(page, 'P3')).toBeFocused();

  await clickTiles(page, 'P3');
  await slider(page, 1).focus();
  await page.keyboard.press('ArrowRight');
  await probabilities(page).getByRole('button', { name: 'Reset win probabilities' }).focus();
  await page.keyboard.press('Enter');
  await expect(probabilities(page).getByRole('button')).toHaveCount(0);
  await expect(probabilities(page)).toBeFocused();
});

// Each mode in the states that show what can be shown: holders, the multiplier
// format, disabled and enabled sliders with their RESET, a tile under the pointer.
const states: [string, (page: Page) => Promise<unknown>][] = [
  ['traditional at start', async () => {}],
  ['traditional with holders', (p) => clickTiles(p, 'P2', 'P5')],
  ['a holder tile under the pointer', (p) => tile(p, 'P5').hover()],
  ['the Results RESET under the pointer', (p) => results(p).getByRole('button').hover()],
  [
    'progressive with holders',
    async (p) => {
      await button(p, 'Progressive').click();
      await p.getByRole('button', { name: /^P2, / }).click();
      await button(p, 'One squid more for P2').click();
    },
  ],
  ['the multiplier format', (p) => p.getByLabel('Penalty format').selectOption('multiplier')],
  ['bounty at start, sliders disabled', (p) => button(p, 'Bounty').click()],
  [
    'bounty with a holder and a custom probability',
    async (p) => {
      await clickTiles(p, 'P3', 'P3');
      await slider(p, 2).focus();
      await p.keyboard.press('ArrowRight');
      await tile(p, 'P3').hover();
    },
  ],
];

for (const contrast of ['no-preference', 'more'] as const) {
  test(`axe finds nothing in any mode (contrast: ${contrast})`, async ({ page }) => {
    // Eight full checks of the page: slow on a busy machine.
    test.setTimeout(300_000);
    await page.emulateMedia({ contrast });
    await openCalculator(page);
    const kept = new Set<KeptFinding>();
    for (const [state, reach] of states) {
      await reach(page);
      // Colours are checked once their transitions have ended.
      await page.waitForFunction(() =>
        document.getAnimations().every((a) => a.playState !== 'running'),
      );
      const { violations } = await new AxeBuilder({ page }).analyze();
      const left = violations.flatMap((v) =>
        v.nodes
          .filter((node) => {
            if (contrast === 'more' || v.id !== 'color-contrast') return true;
            const { fgColor, bgColor } = node.any[0]?.data ?? {};
            const known = keptDefaultContrast.find(
              (k) => k.text === fgColor && k.background === bgColor,
            );
            if (known) kept.add(known);
            return !known;
          })
          .map((node) => `${v.id}: ${node.target.join(' ')} ${node.any[0]?.message ?? ''}`),
      );
      expect(left, state).toEqual([]);
    }
    // The list holds only findings that still occur.
    if (contrast === 'no-preference') {
      expect(keptDefaultContrast.filter((k) => !kept.has(k)).map((k) => k.where)).toEqual([]);
    }
  });
}
