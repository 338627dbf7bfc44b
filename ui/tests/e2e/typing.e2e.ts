import { expect, test, type Page } from '@playwright/test';
import { openCalculator, pageScroll, scrollPage, summary, type Mode } from './pageHelpers';

// Every kind of field typed into key by key, with real key events, as a user at
// the table types: over the selected text, or into a field emptied first. After
// the last key the field shows the user's text or the value in force, and a
// figure that depends on the field shows which value is in force.

type Route = 'over the text' | 'emptied first';

/** The calculator in a mode, the progressive one with multipliers so that all its fields show. */
async function openForTyping(page: Page, mode: Mode) {
  await openCalculator(page, { mode });
  if (mode === 'Progressive') await page.getByLabel('Penalty format').selectOption('multiplier');
}

async function typeInto(page: Page, label: string, keys: string, route: Route) {
  await page.getByLabel(label).click();
  await page.keyboard.press('ControlOrMeta+A');
  if (route === 'emptied first') await page.keyboard.press('Backspace');
  await page.keyboard.type(keys);
}

const tiles = (page: Page) => page.getByRole('button', { name: /^P\d+[ ,]/ }).count();

/** The figure that shows the value in force: the number of tiles, or a summary figure. */
const figure = async (page: Page, name: string) =>
  name === 'tiles' ? String(await tiles(page)) : (await summary(page))[name];

const pool = 'Total penalty pool:';
const maxPool = 'Max penalty pool:';
const remaining = 'Squids remaining:';
const payers = 'E[penalty payers at end]:';

// The mode, the field, the keys, the text shown after the last key and after
// leaving the field, and the figure that follows the value in force.
const rows: [Mode, string, string, string, string, string, string][] = [
  // A lone 1 is no traditional or bounty game: it waits for the 0 of 10.
  ['Traditional', 'Number of players', '10', '10', '10', 'tiles', '10'],
  ['Traditional', 'Number of players', '11', '11', '11', 'tiles', '11'],
  ['Traditional', 'Number of players', '7.9', '7', '7', pool, '36 BB'],
  ['Traditional', 'Penalty per player (BB)', '1.5', '1.5', '1.5', pool, '11 BB'],
  ['Traditional', 'Penalty per player (BB)', '3,5', '3', '3', pool, '21 BB'],
  ['Traditional', 'Penalty per player (BB)', '-2', '-2', '-2', pool, '-14 BB'],
  ['Traditional', 'Penalty per player (BB)', '1e2', '1e2', '100', pool, '700 BB'],
  // "1e4x" gives way to 10000 with the caret at its end, so the 5 comes last.
  ['Traditional', 'Penalty per player (BB)', '1e4x5', '100005', '100005', pool, '700035 BB'],
  ['Progressive', 'Number of players', '10', '10', '10', 'tiles', '10'],
  ['Progressive', 'Total squids', '12', '12', '12', remaining, '12 / 12'],
  ['Progressive', 'Total squids', '2.7', '2', '2', remaining, '2 / 2'],
  ['Progressive', 'Total squids', '-3', '1', '1', remaining, '1 / 1'],
  ['Progressive', 'Squid value (BB)', '1,5', '1', '1', maxPool, '40 BB'],
  ['Progressive', 'Squid value (BB)', '1e1x5', '105', '105', maxPool, '4200 BB'],
  // Three squids on the first pot bunch the squids: more players pay.
  ['Progressive', 'First hand squids', '3', '3', '3', payers, '2.749 players'],
  ['Progressive', 'Max squids per player', 'inf', 'inf', 'inf', payers, '2.105 players'],
  ['Progressive', 'Max squids per player', 'Infinity', 'Infinity', 'inf', payers, '2.105 players'],
  // A cap of 2 spreads the squids: fewer players pay than with none (or 25).
  ['Progressive', 'Max squids per player', '2.9', '2', '2', payers, '1.529 players'],
  ['Progressive', 'Max squids per player', '-1', 'inf', 'inf', payers, '2.105 players'],
  ['Progressive', 'Multipliers', '1, 2, 3, 5', '1, 2, 3, 5', '1,2,3,5', maxPool, '300 BB'],
  ['Progressive', 'Multipliers', '1.5', '1.5', '1.5', maxPool, '90 BB'],
  ['Progressive', 'Multipliers', '0.5,2', '0.5,2', '0.5,2', maxPool, '120 BB'],
  ['Bounty', 'Number of players', '10', '10', '10', 'tiles', '10'],
  ['Bounty', 'Number of players', '11', '11', '11', 'tiles', '11'],
  ['Bounty', '3-in-a-row bounty (BB/player)', '3,5', '3', '3', '3-in-a-row bounty:', '3 BB/player'],
  [
    'Bounty',
    '3-in-a-row bounty (BB/player)',
    '1e1x5',
    '105',
    '105',
    '3-in-a-row bounty:',
    '105 BB/player',
  ],
  [
    'Bounty',
    '4-in-a-row bounty (BB/player)',
    '12.5',
    '12.5',
    '12.5',
    '4-in-a-row bounty:',
    '12.5 BB/player',
  ],
];

for (const [mode, label, keys, whileTyping, afterwards, shownBy, value] of rows) {
  for (const route of ['over the text', 'emptied first'] as const) {
    test(`${mode}, ${label}: ${keys} typed ${route}`, async ({ page }) => {
      await openForTyping(page, mode);
      await typeInto(page, label, keys, route);
      const field = page.getByLabel(label);
      await expect(field).toHaveValue(whileTyping);
      await expect.poll(() => figure(page, shownBy)).toBe(value);
      await page.keyboard.press('Tab');
      await expect(field).toHaveValue(afterwards);
      await expect.poll(() => figure(page, shownBy)).toBe(value);
    });
  }
}

// A run of digits pasted into a field, however long (309 nines are too large for
// a double), is held at the field's ceiling: counts at 12 players and 25 squids,
// amounts where every figure stays finite.
const ceilings: [Mode, string, string][] = [
  ['Traditional', 'Number of players', '12'],
  ['Traditional', 'Penalty per player (BB)', '1e+300'],
  ['Progressive', 'Number of players', '12'],
  ['Progressive', 'Total squids', '25'],
  ['Progressive', 'Max squids per player', '25'],
  ['Progressive', 'Squid value (BB)', '1e+150'],
  ['Progressive', 'First hand squids', '25'],
  ['Progressive', 'Multipliers', '1e+150'],
  ['Bounty', 'Number of players', '12'],
  ['Bounty', '4-in-a-row bounty (BB/player)', '1e+300'],
];

test('pasted runs of 309 and 10,000 nines are held at the ceiling of each field', async ({
  page,
  context,
}) => {
  test.slow();
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  for (const [mode, label, ceiling] of ceilings) {
    await openForTyping(page, mode);
    const field = page.getByLabel(label);
    for (const digits of [309, 10_000]) {
      await field.click();
      await page.evaluate((n) => navigator.clipboard.writeText('9'.repeat(n)), digits);
      await page.keyboard.press('ControlOrMeta+A');
      await page.keyboard.press('ControlOrMeta+V');
      await expect(field, `${label}, ${digits} nines`).toHaveValue(ceiling);
      await page.keyboard.press('Tab');
      await expect(field, `${label}, ${digits} nines`).toHaveValue(ceiling);
    }
    if (label === 'Number of players') await expect.poll(() => tiles(page)).toBe(12);
  }
});

test('a multiplier edited in the middle keeps the caret where the user left it', async ({
  page,
}) => {
  await openForTyping(page, 'Progressive');
  const multipliers = page.getByLabel('Multipliers');
  await multipliers.click();
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowLeft'); // in front of the last entry, 4
  await page.keyboard.type('2.');
  await expect(multipliers).toHaveValue('1,1,2,2,3,3,2.4');
  await expect.poll(() => figure(page, maxPool)).toBe('144 BB'); // 10 squids × 2.4 × 6 BB
  await page.keyboard.type('5');
  await expect(multipliers).toHaveValue('1,1,2,2,3,3,2.54');
  await expect.poll(() => figure(page, maxPool)).toBe('152 BB');
  // A key that leaves the list as it was gives way, and the caret stays put.
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.type('x');
  await expect(multipliers).toHaveValue('1,1,2,2,3,3,2.54');
  await page.keyboard.type('.5');
  await expect(multipliers).toHaveValue('1.5,1,2,2,3,3,2.54');
});

test('typing a count keeps the rest of the configuration', async ({ page }) => {
  await openForTyping(page, 'Traditional');
  await typeInto(page, 'Penalty per player (BB)', '2.5', 'over the text');
  await typeInto(page, 'Number of players', '12', 'over the text');
  await expect.poll(() => figure(page, 'tiles')).toBe('12');
  await expect(page.getByLabel('Penalty per player (BB)')).toHaveValue('2.5');
  await expect.poll(() => figure(page, pool)).toBe('28 BB'); // 2.5 × 11 = 27.5
  // A lone 1 that the user leaves is no count: the twelve players stay.
  await typeInto(page, 'Number of players', '1', 'over the text');
  await page.keyboard.press('Tab');
  await expect(page.getByLabel('Number of players')).toHaveValue('12');
  await expect.poll(() => figure(page, 'tiles')).toBe('12');
});

test('the mouse wheel scrolls the page and changes no field', async ({ page }) => {
  await openForTyping(page, 'Progressive');
  for (const label of ['Number of players', 'Squid value (BB)']) {
    const field = page.getByLabel(label);
    await scrollPage(page, { top: 0 });
    await field.click();
    await page.mouse.wheel(0, 300);
    await expect.poll(() => pageScroll(page)).toBeGreaterThan(0);
    await expect(field).toHaveValue(label === 'Number of players' ? '8' : '6');
  }
  await expect.poll(() => figure(page, 'tiles')).toBe('8');
});

test('the stepper arrows keep their bounds and steps', async ({ page }) => {
  await openForTyping(page, 'Traditional');
  const count = page.getByLabel('Number of players');
  const penalty = page.getByLabel('Penalty per player (BB)');
  await penalty.click();
  await page.keyboard.press('ArrowUp');
  await expect(penalty).toHaveValue('6.5');
  await typeInto(page, 'Penalty per player (BB)', '0.2', 'over the text');
  await page.keyboard.press('ArrowDown'); // onto the grid of 0.5 steps, not below 0
  await expect(penalty).toHaveValue('0');
  await page.keyboard.press('ArrowDown');
  await expect(penalty).toHaveValue('0');

  await typeInto(page, 'Number of players', '10', 'over the text');
  await page.getByRole('button', { name: /^P3 / }).click();
  await count.click();
  await page.keyboard.press('ArrowUp'); // the arrows stop at 10 and leave the squid alone
  await expect(count).toHaveValue('10');
  await expect(page.getByRole('button', { name: /^P3 / })).toContainText('Has squid');
  // The arrows at the field's right end step it too.
  await count.hover();
  await page.locator('.stepped-field:has(#traditional-num-players) .step-down').click();
  await expect(count).toHaveValue('9');
  await expect.poll(() => figure(page, 'tiles')).toBe('9');
});
