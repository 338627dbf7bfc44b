import { expect, test } from '@playwright/test';
import { openCalculator, summary } from './pageHelpers';
import { allTiles, assignedLine } from './progressivePage';

test.beforeEach(async ({ page }) => {
  await openCalculator(page, { mode: 'Progressive' });
});

test('number of players: cleared, twelve, above the ceiling, negative', async ({ page }) => {
  const count = page.getByLabel('Number of players');
  await count.fill('');
  await expect(count).toHaveValue('2');
  await expect(allTiles(page)).toHaveCount(2);

  await count.fill('12');
  await expect(allTiles(page)).toHaveCount(12);
  const tops = await allTiles(page).evaluateAll((tiles) =>
    tiles.map((t) => Math.round(t.getBoundingClientRect().top)),
  );
  expect(new Set(tops).size).toBe(4);

  await count.fill('40');
  await expect(count).toHaveValue('12');
  await count.fill('-5');
  await expect(count).toHaveValue('2');
  await count.fill('1'); // one player is a game of its own: nobody ever pays
  await expect(allTiles(page)).toHaveCount(1);
  await expect
    .poll(() => summary(page))
    .toMatchObject({ 'E[penalty payers at end]:': '0.000 players' });
});

test('max squids per player: inf, infinity, 2.9, 0, -1 and letters', async ({ page }) => {
  const cap = page.getByLabel('Max squids per player');
  await expect(cap).toHaveAttribute('placeholder', 'inf');
  await expect(page.getByText('Use "inf" for unlimited squids per player')).toBeVisible();
  for (const [typed, shown] of [
    ['3', '3'],
    ['INFINITY', 'inf'],
    ['2.9', '2'],
    ['0', '2'],
    ['-1', '2'],
    ['abc', '2'],
    ['InF', 'inf'],
    ['5', '5'],
    ['', 'inf'],
  ]) {
    await cap.fill(typed);
    await cap.blur();
    await expect(cap, `after ${typed}`).toHaveValue(shown);
  }
});

test('multipliers: spaces, pieces that are not numbers, a trailing comma', async ({ page }) => {
  await page.getByLabel('Penalty format').selectOption('multiplier');
  const multipliers = page.getByLabel('Multipliers');
  await expect(multipliers).toHaveAttribute('placeholder', '1,1,2,2,3,3,4');
  await multipliers.fill('1, 1.5, 2');
  await multipliers.blur();
  await expect(multipliers).toHaveValue('1,1.5,2');
  await multipliers.fill('2,x,3');
  await expect(multipliers).toHaveValue('2,3');
  await multipliers.fill('0,-1');
  await expect(multipliers).toHaveValue('2,3');
  // A trailing comma waits for the next entry, and gives way on leaving the field.
  await multipliers.press('End');
  await multipliers.pressSequentially(',');
  await expect(multipliers).toHaveValue('2,3,');
  await multipliers.blur();
  await expect(multipliers).toHaveValue('2,3');
  await expect.poll(() => summary(page)).toMatchObject({ 'Max penalty pool:': '180 BB' });
});

test('hostile text typed into any field leaves a finite value in force', async ({ page }) => {
  // Fifty-four edits, the overlong ones held at the largest table the fields allow.
  test.slow();
  await page.getByLabel('Penalty format').selectOption('multiplier');
  const hostile = ['', '-', '.', '1e400', '-5', '0x10', '12abc', '9'.repeat(40), '9'.repeat(400)];
  const labels = [
    'Number of players',
    'Total squids',
    'Max squids per player',
    'Squid value (BB)',
    'First hand squids',
    'Multipliers',
  ];
  for (const label of labels) {
    const field = page.getByLabel(label);
    for (const text of hostile) {
      await field.fill('');
      // Short texts key by key; a long run of digits arrives at once, as pasted.
      if (text.length > 10) await page.keyboard.insertText(text);
      else await field.pressSequentially(text);
      await field.blur();
      const shown = await field.inputValue();
      const what = `${label} after ${JSON.stringify(text)}: ${shown}`;
      if (label === 'Max squids per player' && shown === 'inf') continue;
      expect(shown.split(','), what).not.toContain('');
      for (const piece of shown.split(',')) expect(Number.isFinite(Number(piece)), what).toBe(true);
      await expect(page.getByText(/NaN|Infinity/)).toHaveCount(0);
    }
  }
  // The counts in force agree with the tiles and the assigned line.
  const players = Number(await page.getByLabel('Number of players').inputValue());
  await expect(allTiles(page)).toHaveCount(players);
  const total = await page.getByLabel('Total squids').inputValue();
  await expect(assignedLine(page)).toHaveText(`Assigned: 0 / ${total}`);
});
