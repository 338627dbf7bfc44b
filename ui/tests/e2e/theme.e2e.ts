import { expect, test } from '@playwright/test';
import { openCalculator, token } from './pageHelpers';

// Each colour token painted in sRGB: the out-of-gamut oranges, greens and red 400
// come out clipped, within a step or two of these values.
const srgb: [string, string][] = [
  ['--page-bg', '#1a1a2e'],
  ['--card-bg', '#252541'],
  ['--tile-hover', '#2a2a4e'],
  ['--document-text', '#eaeaea'],
  ['--white', '#ffffff'],
  ['--gray-100', '#f3f4f6'],
  ['--gray-400', '#99a1af'],
  ['--gray-500', '#6a7282'],
  ['--gray-600', '#4a5565'],
  ['--gray-700', '#364153'],
  ['--gray-800', '#1e2939'],
  ['--orange-400', '#ff8904'],
  ['--orange-500', '#ff6900'],
  ['--orange-600', '#f54900'],
  ['--green-400', '#05df72'],
  ['--green-500', '#00c950'],
  ['--green-600', '#00a63e'],
  ['--green-700', '#008236'],
  ['--green-900', '#0d542b'],
  ['--red-400', '#ff6467'],
  ['--red-900', '#82181a'],
];

test('every colour token paints as its sRGB equivalent', async ({ page }) => {
  await openCalculator(page);
  for (const [name, hex] of srgb) {
    const expected = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    const actual = (await token(page, name)).slice(0, 3);
    actual.forEach((channel, i) =>
      expect(Math.abs(channel - expected[i]), `${name}: ${actual} vs ${hex}`).toBeLessThanOrEqual(
        2,
      ),
    );
  }
});

test('colours change at once for users who ask for less motion', async ({ page }) => {
  await openCalculator(page);
  const durations = () =>
    page.evaluate(() =>
      ['.mode-button', '.player-tile', '.step-arrow'].map(
        (selector) => getComputedStyle(document.querySelector(selector)!).transitionDuration,
      ),
    );
  expect(await durations()).toEqual(['0.15s', '0.15s', '0.15s']);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  expect(await durations()).toEqual(['0s', '0s', '0s']);
});
