import { expect, test } from '@playwright/test';
import {
  expectCellColour,
  expectSameColour,
  matrixTable,
  openCalculator,
  painted,
  summary,
  token,
} from './pageHelpers';
import {
  addSquids,
  allTiles,
  assignedLine,
  minus,
  plus,
  progressiveRows,
  squidTile,
} from './progressivePage';

const eight = ['P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8'];

test.beforeEach(async ({ page }) => {
  await openCalculator(page, { mode: 'Progressive' });
});

test('start: eight players, ten squids, 6 BB linear, nobody holding', async ({ page }) => {
  await expect(page.getByText('Progressive Standup Calculator')).toBeVisible();
  const preset = page.getByLabel('Preset');
  await expect(preset).toHaveValue('');
  await expect(preset.locator('option:checked')).toHaveText('Select a preset...');
  await expect(preset.locator('option').first()).toBeDisabled();
  await expect(page.getByLabel('Number of players')).toHaveValue('8');
  await expect(page.getByLabel('Total squids')).toHaveValue('10');
  await expect(page.getByLabel('Max squids per player')).toHaveValue('inf');
  await expect(page.getByLabel('Squid value (BB)')).toHaveValue('6');
  await expect(page.getByLabel('First hand squids')).toHaveValue('1');
  await expect(page.getByLabel('Penalty format')).toHaveValue('linear');
  await expect(page.getByText('Each squid worth the same value')).toBeVisible();
  await expect(page.getByLabel('Multipliers')).toHaveCount(0);

  await expect(allTiles(page)).toHaveCount(8);
  for (const name of eight) await expect(minus(page, name)).toBeDisabled();
  await expect(assignedLine(page)).toHaveText('Assigned: 0 / 10');
  await expect
    .poll(() => summary(page))
    .toEqual({
      'E[penalty payers at end]:': '2.105 players',
      'Squids remaining:': '10 / 10',
      'Total penalty pool:': '60 BB × E[losers]',
    });
  await expect
    .poll(() => progressiveRows(page))
    .toEqual(eight.map((n) => [n, '0', '32.9865', '+0.0000']));
  for (const column of [0, 2, 3]) await expectCellColour(page, 0, column, '--gray-100');

  // A disabled step button is dimmed and refuses the pointer.
  const disabled = minus(page, 'P1');
  expect(await disabled.evaluate((b) => getComputedStyle(b).opacity)).toBe('0.5');
  expect(await disabled.evaluate((b) => getComputedStyle(b).cursor)).toBe('not-allowed');
  expect(await plus(page, 'P1').evaluate((b) => getComputedStyle(b).opacity)).toBe('1');
});

test('a click on P1 gives it a squid and turns it green', async ({ page }) => {
  await squidTile(page, 'P1').click();
  await expect(squidTile(page, 'P1')).toHaveAccessibleName('P1, 1 squid');
  await expect
    .poll(() => progressiveRows(page))
    .toEqual([
      ['P1', '1', '18.8494', '+28.8631'],
      ...eight.slice(1).map((n) => [n, '0', '35.0060', '-4.1233']),
    ]);
  for (const column of [0, 1, 2, 3]) await expectCellColour(page, 0, column, '--green-400');
  await expectCellColour(page, 1, 0, '--gray-100');
  await expectCellColour(page, 1, 2, '--gray-100');
  await expectCellColour(page, 1, 3, '--red-400');
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      'E[penalty payers at end]:': '2.105 players',
      'Squids remaining:': '9 / 10',
    });

  await page.mouse.move(0, 0); // no tile under the pointer
  const holder = page.locator('.squid-tile').first();
  const other = page.locator('.squid-tile').nth(1);
  // Wait out the colour transition from the hover colour.
  await expect
    .poll(() => painted(holder, 'backgroundColor'))
    .toEqual(await token(page, '--green-900', 0.3));
  expectSameColour(
    await painted(holder, 'borderBottomColor'),
    await token(page, '--green-600'),
    'holder border',
  );
  expectSameColour(
    await painted(other, 'backgroundColor'),
    await token(page, '--page-bg'),
    'empty tile',
  );
  await expect(matrixTable(page).locator('tbody th').first()).toHaveText('P1 (1)');
});

test('4, 3, 2, 1 squids settle the game; then the total drops to 8', async ({ page }) => {
  await addSquids(page, 'P1', 'P1', 'P1', 'P1', 'P2', 'P2', 'P2', 'P3', 'P3', 'P4');
  const settled = [
    ['P1', '4', '0.0000', '+96.0000'],
    ['P2', '3', '0.0000', '+72.0000'],
    ['P3', '2', '0.0000', '+48.0000'],
    ['P4', '1', '0.0000', '+24.0000'],
    ...eight.slice(4).map((n) => [n, '0', '0.0000', '-60.0000']),
  ];
  await expect.poll(() => progressiveRows(page)).toEqual(settled);
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      'E[penalty payers at end]:': '4.000 players',
      'Squids remaining:': '0 / 10',
    });
  for (const name of eight) await expect(plus(page, name)).toBeDisabled();
  await squidTile(page, 'P8').click();
  await plus(page, 'P8').click({ force: true });
  await expect(assignedLine(page)).toHaveText('Assigned: 10 / 10');
  await expect(matrixTable(page).locator('tbody th').nth(1)).toHaveText('P2 (3)');

  await page.getByLabel('Total squids').fill('8');
  await expect(assignedLine(page)).toHaveText('Assigned: 10 / 8');
  await expect
    .poll(() => summary(page))
    .toEqual({
      'E[penalty payers at end]:': '4.000 players',
      'Squids remaining:': '-2 / 8',
      'Total penalty pool:': '48 BB × E[losers]',
    });
  await expect.poll(() => progressiveRows(page)).toEqual(settled);
});

test('the multiplier format shows its list and the largest pool', async ({ page }) => {
  await page.getByLabel('Penalty format').selectOption('Multiplier');
  const multipliers = page.getByLabel('Multipliers');
  await expect(multipliers).toHaveValue('1,1,2,2,3,3,4');
  await expect(page.getByText('Each squid position has a multiplier')).toBeVisible();
  await expect(page.getByText('Each squid worth the same value')).toHaveCount(0);
  await expect.poll(() => summary(page)).toMatchObject({ 'Max penalty pool:': '240 BB' });
  const font = (name: string) =>
    page.getByLabel(name).evaluate((el) => getComputedStyle(el).fontFamily);
  expect(await font('Multipliers')).toMatch(/^ui-monospace/);
  expect(await font('Squid value (BB)')).not.toMatch(/monospace/);
});

const max = 'Max penalty pool:';
const total = 'Total penalty pool:';

// name, players, expected payers, pool label and value, every player's average ante
const presets: [string, number, string, string, string, string][] = [
  ['6+8 Low (3bb, 1,1,2)', 6, '1.395 players', max, '48 BB', '19.3719'],
  ['6+8 High (6bb, 1,1,2)', 6, '1.395 players', max, '96 BB', '38.7438'],
  ['7+9 Low (3bb, 1,1,2)', 7, '1.748 players', max, '54 BB', '22.5765'],
  ['7+9 High (6bb, 1,1,2)', 7, '1.748 players', max, '108 BB', '45.1531'],
  ['8+10 Low (3bb, 1,1,2)', 8, '2.105 players', max, '60 BB', '25.7783'],
  ['8+10 High (6bb, 1,1,2)', 8, '2.105 players', max, '120 BB', '51.5567'],
  ['6+9 Linear (5bb)', 6, '1.163 players', total, '45 BB × E[losers]', '18.1403'],
  ['8+10 Linear (6bb)', 8, '2.105 players', total, '60 BB × E[losers]', '32.9865'],
];

test('every preset gives a fresh table with its figures', async ({ page }) => {
  const select = page.getByLabel('Preset');
  // Start from an edited table each time: a preset replaces every setting and every count.
  await page.getByLabel('First hand squids').fill('2');
  await page.getByLabel('Max squids per player').fill('4');
  for (const [name, n, payers, label, pool, ante] of presets) {
    await addSquids(page, 'P2');
    await select.selectOption(name);
    await expect(select).toHaveValue(name);
    await expect(allTiles(page)).toHaveCount(n);
    await expect
      .poll(() => summary(page))
      .toEqual({
        'E[penalty payers at end]:': payers,
        'Squids remaining:': expect.stringMatching(/^(\d+) \/ \1$/),
        [label]: pool,
      });
    await expect
      .poll(async () => (await progressiveRows(page)).map((row) => row.slice(1, 3)))
      .toEqual(Array(n).fill(['0', ante]));
    await expect(page.getByLabel('First hand squids')).toHaveValue('1');
    await expect(page.getByLabel('Max squids per player')).toHaveValue('inf');
  }
  // The linear presets keep 1,1,2 for a later switch to the multiplier format.
  await page.getByLabel('Penalty format').selectOption('multiplier');
  await expect(page.getByLabel('Multipliers')).toHaveValue('1,1,2');
});

test('no seat can take a first pot of 3 squids under a cap of 2', async ({ page }) => {
  await page.getByLabel('First hand squids').fill('3');
  await page.getByLabel('Max squids per player').fill('2');
  await expect
    .poll(() => progressiveRows(page))
    .toEqual(eight.map((n) => [n, '0', '0.0000', '+0.0000']));
  await expectCellColour(page, 0, 3, '--gray-100');
  await expect
    .poll(() => summary(page))
    .toMatchObject({ 'E[penalty payers at end]:': '8.000 players' });
});

test('three players, three squids: rounding leaves -0.0000 in red', async ({ page }) => {
  await page.getByLabel('Number of players').fill('3');
  await page.getByLabel('Total squids').fill('3');
  await page.getByLabel('Squid value (BB)').fill('1');
  await expect
    .poll(() => progressiveRows(page))
    .toEqual(['P1', 'P2', 'P3'].map((n) => [n, '0', '2.6667', '-0.0000']));
  for (let row = 0; row < 3; row++) await expectCellColour(page, row, 3, '--red-400');
  await expect
    .poll(() => summary(page))
    .toMatchObject({ 'E[penalty payers at end]:': '0.889 players' });
});

test('squid counts and figures stay across a switch to Bounty and back', async ({ page }) => {
  await page.getByLabel('Preset').selectOption('7+9 High (6bb, 1,1,2)');
  await addSquids(page, 'P2', 'P2', 'P5');
  await minus(page, 'P2').click();
  await plus(page, 'P7').click();
  await expect
    .poll(async () => (await progressiveRows(page)).map((r) => r[1]))
    .toEqual(['0', '1', '0', '0', '1', '0', '1']);
  const rows = await progressiveRows(page);
  const figures = await summary(page);
  const matrix = await matrixTable(page).textContent();

  await page.getByRole('button', { name: 'Bounty' }).click();
  await expect(page.getByText('Bounty Game Calculator')).toBeVisible();
  await page.getByRole('button', { name: 'Progressive' }).click();

  await expect(page.getByLabel('Preset')).toHaveValue('');
  await expect.poll(() => progressiveRows(page)).toEqual(rows);
  expect(await summary(page)).toEqual(figures);
  expect(await matrixTable(page).textContent()).toBe(matrix);
  await expect(squidTile(page, 'P5')).toHaveAccessibleName('P5, 1 squid');
});
