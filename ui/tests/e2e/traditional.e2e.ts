import { expect, test, type Page } from '@playwright/test';
import {
  bodyRows,
  clickTiles,
  expectCellColour,
  expectSameColour,
  openCalculator,
  painted,
  perPlayerTable,
  summary,
  tile,
  token,
} from './pageHelpers';

const players = ['P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8'];

const assignedLine = (page: Page) => page.locator('p').filter({ hasText: /^Assigned:/ });

/** Rows as [name, P(Loser), Penalty Equity, Ante Adjustment], the status circle left out. */
async function figures(page: Page) {
  return (await bodyRows(perPlayerTable(page))).map(([name, , p, equity, ante]) => [
    name,
    p,
    equity,
    ante,
  ]);
}

test.beforeEach(async ({ page }) => {
  await openCalculator(page);
});

test('start: eight players without squids, 6 BB', async ({ page }) => {
  await expect(page).toHaveTitle('pelorin-app');
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  await expect(page.getByRole('heading', { name: 'Pelorin', level: 1 })).toBeVisible();
  await expect(page.getByText('Traditional Standup Calculator')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Traditional' })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  await expect(page.getByRole('button', { name: 'Progressive' })).toHaveAttribute(
    'aria-pressed',
    'false',
  );
  await expect(page.getByLabel('Preset')).toHaveValue('8-handed, 6bb');
  await expect(page.getByLabel('Number of players')).toHaveValue('8');
  await expect(page.getByLabel('Penalty per player (BB)')).toHaveValue('6');
  for (const name of players) await expect(tile(page, name)).toHaveText(`${name}No squid`);
  await expect(tile(page, 'P9')).toHaveCount(0);
  await expect(assignedLine(page)).toHaveText('Assigned: 0 / 7(game ends at 7)');
  await expect
    .poll(() => summary(page))
    .toEqual({
      'Players without squid:': '8',
      'Expected hands left:': '13.7',
      'Total penalty pool:': '42 BB',
    });
  await expect
    .poll(() => figures(page))
    .toEqual(players.map((n) => [n, '12.5%', '+0.00', '+6.86']));
  for (let row = 0; row < 8; row++) {
    await expectCellColour(page, row, 3, '--gray-100');
    await expectCellColour(page, row, 4, '--red-400');
  }
  const noSquid = page.getByRole('img', { name: 'No squid' });
  await expect(noSquid).toHaveCount(8);
  await expect(noSquid.first()).toHaveAttribute('title', 'No squid');
  expectSameColour(
    await painted(noSquid.first(), 'backgroundColor'),
    await token(page, '--gray-500'),
    'status circle',
  );
});

test('six holders: P7 and P8 share the risk', async ({ page }) => {
  await clickTiles(page, 'P1', 'P2', 'P3', 'P4', 'P5', 'P6');
  for (const name of players.slice(0, 6)) {
    await expect(tile(page, name)).toHaveText(`${name}Has squid`);
    await expect(tile(page, name)).toHaveAttribute('aria-pressed', 'true');
  }
  await page.mouse.move(0, 0); // no tile under the pointer
  expectSameColour(
    await painted(tile(page, 'P1'), 'backgroundColor'),
    await token(page, '--green-600'),
    'holder tile',
  );
  expectSameColour(
    await painted(tile(page, 'P7'), 'backgroundColor'),
    await token(page, '--page-bg'),
    'non-holder tile',
  );
  await expect
    .poll(() => figures(page))
    .toEqual([
      ...players.slice(0, 6).map((n) => [n, '0.0%', '+6.00', '+0.00']),
      ['P7', '50.0%', '-18.00', '+27.43'],
      ['P8', '50.0%', '-18.00', '+27.43'],
    ]);
  for (const column of [0, 2, 3, 4]) await expectCellColour(page, 0, column, '--green-400');
  for (const column of [3, 4]) await expectCellColour(page, 7, column, '--red-400');
  await expectCellColour(page, 7, 0, '--gray-100');
  await expect(page.getByRole('img', { name: 'Has squid' })).toHaveCount(6);
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      'Players without squid:': '2',
      'Expected hands left:': '4.0',
    });
  await expect(assignedLine(page)).toHaveText('Assigned: 6 / 7(game ends at 7)');
});

test('seven holders: P8 is the loser unless the game goes on', async ({ page }) => {
  await clickTiles(page, 'P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7');
  await expect
    .poll(() => figures(page))
    .toEqual([
      ...players.slice(0, 7).map((n) => [n, '0.0%', '+6.00', '+0.86']),
      ['P8', '100.0%', '-42.00', '+42.00'],
    ]);
  await expectCellColour(page, 0, 4, '--red-400');
  await expectCellColour(page, 7, 3, '--red-400');
  await expectCellColour(page, 7, 4, '--red-400');
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      'Players without squid:': '1',
      'Expected hands left:': '0.0',
    });
  await expect(assignedLine(page)).toHaveText('Assigned: 7 / 7(game ends at 7)');
});

test('all eight holders: nothing left to play for', async ({ page }) => {
  await clickTiles(page, ...players);
  await expect(assignedLine(page)).toHaveText('Assigned: 8 / 7(game ends at 7)');
  await expect.poll(() => figures(page)).toEqual(players.map((n) => [n, '0.0%', '+0.00', '+0.00']));
  await expect
    .poll(() => summary(page))
    .toEqual({
      'Players without squid:': '0',
      'Expected hands left:': '0.0',
      'Total penalty pool:': '42 BB',
    });
  await clickTiles(page, 'P3');
  await expect(tile(page, 'P3')).toHaveText('P3No squid');
});

test('presets replace the table and clear every squid', async ({ page }) => {
  await clickTiles(page, 'P1', 'P4');
  await page.getByLabel('Preset').selectOption('9-handed, 5bb');
  await expect(page.getByLabel('Number of players')).toHaveValue('9');
  await expect(page.getByLabel('Penalty per player (BB)')).toHaveValue('5');
  const tiles = page.getByRole('button', { name: /^P\d+ / });
  await expect(tiles).toHaveCount(9);
  await expect(tiles.filter({ hasText: 'No squid' })).toHaveCount(9);
  const tops = new Set<number>();
  for (const box of await tiles.evaluateAll((all) => all.map((t) => t.getBoundingClientRect().top)))
    tops.add(Math.round(box));
  expect(tops.size).toBe(3);
  await expect
    .poll(async () => (await figures(page)).map((row) => row[3]))
    .toEqual(Array(9).fill('+5.63'));
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      'Expected hands left:': '16.5',
      'Total penalty pool:': '40 BB',
    });

  await page.getByLabel('Preset').selectOption('6-handed, 5bb');
  await expect(tiles).toHaveCount(6);
  await expect
    .poll(async () => (await figures(page)).map((row) => row[3]))
    .toEqual(Array(6).fill('+6.00'));
  await expect
    .poll(() => summary(page))
    .toEqual({
      'Players without squid:': '6',
      'Expected hands left:': '8.7',
      'Total penalty pool:': '25 BB',
    });
});

test('penalty 2.5 and 0 with six players', async ({ page }) => {
  const penalty = page.getByLabel('Penalty per player (BB)');
  await page.getByLabel('Number of players').fill('6');
  await penalty.fill('2.5');
  await expect.poll(() => summary(page)).toMatchObject({ 'Total penalty pool:': '13 BB' });

  await clickTiles(page, 'P2', 'P5');
  await penalty.fill('0');
  await expect.poll(() => summary(page)).toMatchObject({ 'Total penalty pool:': '0 BB' });
  await expect
    .poll(async () => (await figures(page)).map((row) => row.slice(2)))
    .toEqual(Array(6).fill(['+0.00', '+0.00']));
  // P1 holds no squid: its penalty equity is a negative zero, shown plainly.
  await expectCellColour(page, 0, 3, '--gray-100');
  await expectCellColour(page, 0, 4, '--gray-100');
  await expectCellColour(page, 1, 3, '--green-400');
  await expectCellColour(page, 1, 4, '--green-400');
});

test('both RESET buttons clear the squids and keep the settings', async ({ page }) => {
  await page.getByLabel('Preset').selectOption('9-handed, 6bb');
  await page.getByLabel('Penalty per player (BB)').fill('4.5');
  const panel = page.getByRole('region', { name: 'Configuration' });
  const results = page.getByRole('region', { name: 'Results' });
  for (const reset of [panel, results]) {
    await clickTiles(page, 'P2', 'P9');
    await expect(page.getByRole('button', { name: /Has squid$/ })).toHaveCount(2);
    await reset.getByRole('button', { name: 'RESET' }).click();
    await expect(page.getByRole('button', { name: /No squid$/ })).toHaveCount(9);
    await expect(page.getByLabel('Number of players')).toHaveValue('9');
    await expect(page.getByLabel('Penalty per player (BB)')).toHaveValue('4.5');
    await expect(page.getByLabel('Preset')).toHaveValue('9-handed, 6bb');
    await expect.poll(() => summary(page)).toMatchObject({ 'Players without squid:': '9' });
  }
});

test('switching modes keeps the traditional state and rebuilds its drop-down', async ({ page }) => {
  await page.getByLabel('Preset').selectOption('9-handed, 5bb');
  await clickTiles(page, 'P2');
  await expect(tile(page, 'P2')).toHaveText('P2Has squid');
  const before = await figures(page);

  await page.getByRole('button', { name: 'Progressive' }).click();
  await expect(page.getByText('Progressive Standup Calculator')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Progressive' })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  // Only the progressive panel stands now, with a drop-down of its own.
  await expect(page.getByLabel('Penalty per player (BB)')).toHaveCount(0);
  await expect(page.getByLabel('Preset')).toHaveValue('');
  await page.getByRole('button', { name: 'Bounty' }).click();
  await expect(page.getByText('Bounty Game Calculator')).toBeVisible();
  await page
    .getByRole('region', { name: 'Results' })
    .getByRole('button', { name: 'RESET' })
    .click();

  await page.getByRole('button', { name: 'Traditional' }).click();
  await expect(page.getByLabel('Preset')).toHaveValue('8-handed, 6bb');
  await expect(page.getByLabel('Number of players')).toHaveValue('9');
  await expect(page.getByLabel('Penalty per player (BB)')).toHaveValue('5');
  await expect(tile(page, 'P2')).toHaveText('P2Has squid');
  await expect.poll(() => figures(page)).toEqual(before);
});

test('the number fields always show the value in force', async ({ page }) => {
  const count = page.getByLabel('Number of players');
  const penalty = page.getByLabel('Penalty per player (BB)');
  const tiles = page.getByRole('button', { name: /^P\d+ / });

  await count.fill('');
  await expect(count).toHaveValue('2');
  await expect(tiles).toHaveCount(2);
  await count.pressSequentially('5'); // the shown 2 is selected, so typing replaces it
  await expect(count).toHaveValue('5');
  // A lone 1 is no game: it waits for a second digit, and leaving the field keeps 5.
  await count.fill('1');
  await expect(count).toHaveValue('1');
  await count.blur();
  await expect(count).toHaveValue('5');
  await expect(tiles).toHaveCount(5);
  await count.fill('12');
  await expect(count).toHaveValue('12');
  await expect(tiles).toHaveCount(12);
  await count.fill('13'); // above the ceiling every mode shares
  await expect(count).toHaveValue('12');
  await count.fill('-3');
  await expect(count).toHaveValue('2');
  await count.fill('0');
  await expect(count).toHaveValue('2');

  // "08" is 8 in another spelling: the list is made anew all the same.
  await count.fill('8');
  await clickTiles(page, 'P4');
  await count.fill('08');
  await expect(tiles.filter({ hasText: 'Has squid' })).toHaveCount(0);

  // An unfinished number waits; leaving the field brings back the value in force.
  await penalty.fill('');
  await expect(penalty).toHaveValue('0');
  await penalty.pressSequentially('-');
  await expect.poll(() => summary(page)).toMatchObject({ 'Total penalty pool:': '0 BB' });
  await penalty.pressSequentially('2');
  await expect.poll(() => summary(page)).toMatchObject({ 'Total penalty pool:': '-14 BB' });
  await penalty.fill('');
  await penalty.pressSequentially('1e2');
  await expect(penalty).toHaveValue('1e2');
  await expect.poll(() => summary(page)).toMatchObject({ 'Total penalty pool:': '700 BB' });
  await penalty.fill('');
  await penalty.pressSequentially('-');
  await penalty.blur();
  await expect(penalty).toHaveValue('0');

  // A penalty so large that the figures would overflow is held where they stay finite.
  await penalty.fill('1e308');
  await expect(penalty).toHaveValue('1e+300');
  await expect(page.getByText(/NaN|\binf\b|Infinity/)).toHaveCount(0);
});
