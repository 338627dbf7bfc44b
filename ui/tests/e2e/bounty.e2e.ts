import { expect, test, type Page } from '@playwright/test';
import {
  bodyRows,
  clickTiles,
  expectCellColour,
  expectSameColour,
  matrixTable,
  openCalculator,
  painted,
  perPlayerTable,
  summary,
  tile,
  token,
} from './pageHelpers';

const seats = (n: number) => Array.from({ length: n }, (_, i) => `P${i + 1}`);
const nine = seats(9);

/** A player's whole tile: its button lies under the name, the streak and the step buttons. */
const tileBox = (page: Page, name: string) => tile(page, name).locator('..');
const slider = (page: Page, streak: number) =>
  page.getByLabel(`Streak ${streak} (going for ${streak + 1})`);
const sliders = (page: Page) => page.getByRole('slider');
const probabilities = (page: Page) =>
  page.getByRole('group', { name: 'Streak holder win probability' });
const sliderTexts = (page: Page) => probabilities(page).locator('.streak-slider-value');
const probabilityReset = (page: Page) => probabilities(page).getByRole('button', { name: 'RESET' });
const buttonStateReset = (page: Page) =>
  page.getByRole('group', { name: 'Bounty Button State' }).getByRole('button', { name: 'RESET' });
// Both help lines keep their room; only the one in force is shown.
const helpLine = (page: Page) => probabilities(page).locator('p').filter({ visible: true });
const buttonLine = (page: Page) =>
  page.getByRole('group', { name: 'Bounty Button State' }).locator('p').last();
const lower = (page: Page, name: string) =>
  page.getByRole('button', { name: `Lower ${name}'s streak` });
const raise = (page: Page, name: string) =>
  page.getByRole('button', { name: `Raise ${name}'s streak` });
const field3 = (page: Page) => page.getByLabel('3-in-a-row bounty (BB/player)');
const field4 = (page: Page) => page.getByLabel('4-in-a-row bounty (BB/player)');
const playersField = (page: Page) => page.getByLabel('Number of players');

/** Moves a slider's handle to a value, as a drag would. */
async function moveSlider(page: Page, streak: number, to: number) {
  await slider(page, streak).fill(String(to));
  await expect(slider(page, streak)).toHaveValue(String(to));
}

/** Per-player rows as [name, streak, effective ante, bounty equity]. */
const figures = (page: Page) => bodyRows(perPlayerTable(page));

/** Every row the same but the holder's. */
const rowsWith = (n: number, others: [string, string], holder?: [number, string, string, string]) =>
  seats(n).map((name, i) =>
    holder && i === holder[0] ? [name, holder[1], holder[2], holder[3]] : [name, '-', ...others],
  );

/** Every off-diagonal matrix entry, row by row. */
async function matrixEntries(page: Page) {
  return (await bodyRows(matrixTable(page))).map(([, ...cells]) => cells);
}

const choosePreset = (page: Page, name: string) => page.getByLabel('Preset').selectOption(name);

test.beforeEach(async ({ page }) => {
  await openCalculator(page, { mode: 'Bounty' });
  await page.mouse.move(0, 0);
});

test('start: nine players, 10 and 20 BB, nobody on a streak', async ({ page }) => {
  await expect(page.getByText('Bounty Game Calculator')).toBeVisible();
  const preset = page.getByLabel('Preset');
  await expect(preset).toHaveValue('');
  await expect(preset.locator('option:checked')).toHaveText('Select a preset...');
  await expect(preset.locator('option').first()).toBeDisabled();
  await expect(preset.locator('option')).toHaveText([
    'Select a preset...',
    '9-handed, 10/20',
    '8-handed, 10/20',
    '6-handed, 10/20',
    '9-handed, 10 only',
  ]);
  await expect(playersField(page)).toHaveValue('9');
  await expect(field3(page)).toHaveValue('10');
  await expect(field4(page)).toHaveValue('20');
  await expect(
    page.getByText('Collected from each other player when winning 3 hands in a row'),
  ).toBeVisible();
  await expect(
    page.getByText('Additional bounty collected on the 4th consecutive win'),
  ).toBeVisible();

  await expect(probabilityReset(page)).toHaveCount(0);
  await expect(helpLine(page)).toHaveText('Set a streak holder below to adjust win probabilities');
  await expect(sliders(page)).toHaveCount(3);
  await expect(sliderTexts(page)).toHaveText(['11.1%', '11.1%', '11.1%']);
  for (const k of [1, 2, 3]) {
    const handle = slider(page, k);
    await expect(handle).toBeDisabled();
    await expect(handle).toHaveValue('11');
    await expect(handle).toHaveAttribute('min', '1');
    await expect(handle).toHaveAttribute('max', '50');
    await expect(handle).toHaveAttribute('step', '0.5');
    expect(await handle.evaluate((e) => getComputedStyle(e).cursor)).toBe('not-allowed');
    expect(await handle.evaluate((e) => getComputedStyle(e.parentElement!).opacity)).toBe('0.4');
  }
  expectSameColour(
    await painted(sliderTexts(page).first(), 'color'),
    await token(page, '--orange-400'),
    'slider value',
  );

  for (const name of nine) await expect(tileBox(page, name)).toHaveText(`${name}No streak`);
  await expect(buttonLine(page)).toHaveText('No bounty button active');
  await expect
    .poll(() => summary(page))
    .toEqual({
      'Current streak:': 'No button',
      '3-in-a-row bounty:': '10 BB/player',
      '4-in-a-row bounty:': '20 BB/player',
    });
  await expect(perPlayerTable(page).locator('thead th')).toHaveText([
    'Player',
    'Streak',
    'Effective Ante [BB]',
    'Bounty Equity [BB]',
  ]);
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+1.21', '+0.00']));
  for (let row = 0; row < 9; row++) {
    await expectCellColour(page, row, 0, '--gray-100');
    await expectCellColour(page, row, 2, '--red-400');
    await expectCellColour(page, row, 3, '--gray-100');
  }
  expect((await matrixEntries(page)).flat().filter((e) => e !== '-')).toEqual(
    Array(72).fill('+1.21'),
  );
  await expect(
    page.getByText(': Equity swing per hand = (EV if you win) - (EV if you lose)'),
  ).toBeVisible();
  await expect(page.getByText(': Expected future gain/loss from bounty game state')).toBeVisible();
});

test('P3 clicked to streaks 1 to 4', async ({ page }) => {
  const steps: [string, string, string, string, string, string][] = [
    // streak, P3's ante, P3's equity, P3's equity colour, others' ante, others' equity
    ['1', '+10.86', '+1.07', '--green-400', '+1.36', '-0.13'],
    ['2', '+97.78', '+10.73', '--green-400', '+2.72', '-1.34'],
    ['3', '+160.00', '+17.64', '--green-400', '+3.69', '-2.21'],
    ['4', '+0.00', '-0.13', '--red-400', '+1.19', '+0.02'],
  ];
  for (const [streak, ante, equity, equityColour, othersAnte, othersEquity] of steps) {
    await tile(page, 'P3').click();
    await page.mouse.move(0, 0);
    await expect
      .poll(() => figures(page))
      .toEqual(rowsWith(9, [othersAnte, othersEquity], [2, streak, ante, equity]));
    const wins = streak === '1' ? 'win' : 'wins';
    await expect(buttonLine(page)).toHaveText(`Button: P3 (${streak} consecutive ${wins})`);
    await expect
      .poll(() => summary(page))
      .toMatchObject({ 'Current streak:': `P3 (${streak} wins)` });
    await expect(tile(page, 'P3')).toHaveAttribute('aria-label', `P3 streak ${streak}`);
    await expect(page.getByRole('group', { name: 'Bounty Button State' })).toContainText(
      `P3-${streak}+`,
    );
    await expectCellColour(page, 2, 0, '--orange-400');
    await expectCellColour(page, 2, 1, '--orange-400');
    // On the longest streak the holder's ante is 0: the row's orange, not red.
    await expectCellColour(page, 2, 2, streak === '4' ? '--orange-400' : '--red-400');
    await expectCellColour(page, 2, 3, equityColour);
    await expectCellColour(page, 0, 2, '--red-400');
    await expectCellColour(page, 0, 3, streak === '4' ? '--green-400' : '--red-400');
  }
  await expect(helpLine(page)).toHaveText(
    'Adjust if the streak holder plays harder (higher win %). Default: 11.1% (1/9)',
  );
  for (const k of [1, 2, 3]) await expect(slider(page, k)).toBeEnabled();
  expect(await slider(page, 1).evaluate((e) => getComputedStyle(e.parentElement!).opacity)).toBe(
    '1',
  );

  const holderTile = tileBox(page, 'P3');
  expectSameColour(
    await painted(holderTile, 'backgroundColor'),
    await token(page, '--orange-600', 0.3),
    'holder tile',
  );
  expectSameColour(
    await painted(holderTile, 'borderBottomColor'),
    await token(page, '--orange-500'),
    'holder tile border',
  );
  expectSameColour(
    await painted(tileBox(page, 'P1'), 'backgroundColor'),
    await token(page, '--page-bg'),
    'other tile',
  );

  // Under the pointer, after the colour transition.
  await holderTile.hover();
  const holderHover = await token(page, '--orange-600', 0.5);
  await expect(async () =>
    expectSameColour(await painted(holderTile, 'backgroundColor'), holderHover, 'holder hover'),
  ).toPass();
  await tileBox(page, 'P1').hover();
  const tileHover = await token(page, '--tile-hover');
  await expect(async () =>
    expectSameColour(await painted(tileBox(page, 'P1'), 'backgroundColor'), tileHover, 'hover'),
  ).toPass();

  // Nothing beyond the longest streak: the tile and "+" leave it at 4.
  await tile(page, 'P3').click();
  await raise(page, 'P3').click();
  await expect(buttonLine(page)).toHaveText('Button: P3 (4 consecutive wins)');
  const label = matrixTable(page).locator('tbody th').nth(2);
  await expect(label).toHaveText('P3 (4w)');
  expectSameColour(await painted(label, 'color'), await token(page, '--orange-400'), 'row label');
});

test('a click anywhere on a tile but its step buttons is a tile click', async ({ page }) => {
  /** Clicks the middle of a piece of a tile, whatever element is drawn on top there. */
  const clickOn = async (text: string, name: string) => {
    const piece = tileBox(page, name).getByText(text, { exact: true });
    await piece.scrollIntoViewIfNeeded();
    const box = (await piece.boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  };
  await clickOn('No streak', 'P2');
  await expect(buttonLine(page)).toHaveText('Button: P2 (1 consecutive win)');
  await clickOn('P2', 'P2');
  await clickOn('2', 'P2');
  await expect(buttonLine(page)).toHaveText('Button: P2 (3 consecutive wins)');
  await clickOn('P6', 'P6');
  await expect(buttonLine(page)).toHaveText('Button: P6 (1 consecutive win)');
});

test('P5 takes the button from P3; "-" from streak 1 leaves nobody holding it', async ({
  page,
}) => {
  await clickTiles(page, 'P3', 'P3');
  await tile(page, 'P5').click();
  await expect(tileBox(page, 'P3')).toHaveText('P3No streak');
  await expect(buttonLine(page)).toHaveText('Button: P5 (1 consecutive win)');
  await expect(lower(page, 'P3')).toHaveCount(0);

  await lower(page, 'P5').click();
  await expect(buttonLine(page)).toHaveText('No bounty button active');
  await expect.poll(() => summary(page)).toMatchObject({ 'Current streak:': 'No button' });
  for (const k of [1, 2, 3]) await expect(slider(page, k)).toBeDisabled();
  await expect(helpLine(page)).toHaveText('Set a streak holder below to adjust win probabilities');
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+1.21', '+0.00']));
});

test('preset "9-handed, 10 only": one bounty, two sliders, streaks up to 3', async ({ page }) => {
  await clickTiles(page, 'P2');
  await choosePreset(page, '9-handed, 10 only');
  await expect(page.getByLabel('Preset')).toHaveValue('9-handed, 10 only');
  for (const name of nine) await expect(tileBox(page, name)).toHaveText(`${name}No streak`);
  await expect(field4(page)).toHaveValue('0');
  await expect.poll(() => summary(page)).toMatchObject({ '4-in-a-row bounty:': '0 BB/player' });
  await expect(sliders(page)).toHaveCount(2);
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+0.99', '+0.00']));
  // 0.99 is not above 1: no colour in the table, while the matrix colours any entry above 0.01.
  await expectCellColour(page, 0, 2, '--gray-100');
  const cell = matrixTable(page).locator('tbody tr').first().locator('td').nth(1);
  await expect(cell).toHaveText('+0.99');
  expectSameColour(await painted(cell, 'color'), await token(page, '--red-400'), 'matrix cell');

  await clickTiles(page, 'P1', 'P1', 'P1', 'P1');
  await raise(page, 'P1').click();
  await expect(buttonLine(page)).toHaveText('Button: P1 (3 consecutive wins)');
});

test('preset "6-handed, 10/20": the -0.00 residue takes no colour', async ({ page }) => {
  await choosePreset(page, '6-handed, 10/20');
  await expect(playersField(page)).toHaveValue('6');
  await expect(page.getByRole('button', { name: /^P\d+ / })).toHaveCount(6);
  await expect(sliderTexts(page)).toHaveText(['16.7%', '16.7%', '16.7%']);
  await expect.poll(() => figures(page)).toEqual(rowsWith(6, ['+1.85', '+0.00']));

  await clickTiles(page, 'P1', 'P1', 'P1', 'P1');
  await expect
    .poll(() => figures(page))
    .toEqual(rowsWith(6, ['+1.78', '+0.06'], [0, '4', '-0.00', '-0.31']));
  await expectCellColour(page, 0, 2, '--orange-400');
  await expectCellColour(page, 0, 3, '--red-400');
  const holderRow = (await matrixEntries(page))[0];
  expect(holderRow).toEqual(['-', '-0.00', '-0.00', '-0.00', '-0.00', '-0.00']);
  const cell = matrixTable(page).locator('tbody tr').first().locator('td').nth(1);
  expectSameColour(await painted(cell, 'color'), await token(page, '--gray-100'), 'residue text');
  expectSameColour(
    await painted(cell, 'backgroundColor'),
    await token(page, '--page-bg'),
    'residue background',
  );
});

test('a custom probability, then each RESET', async ({ page }) => {
  await clickTiles(page, 'P3', 'P3');
  await moveSlider(page, 2, 20);
  await expect(sliderTexts(page)).toHaveText(['11.1%', '20.0%', '11.1%']);
  await expect(probabilityReset(page)).toBeVisible();
  await expect
    .poll(() => figures(page))
    .toEqual(rowsWith(9, ['+4.83', '-2.41'], [2, '2', '+97.78', '+19.31']));

  await probabilityReset(page).click();
  await expect(sliderTexts(page)).toHaveText(['11.1%', '11.1%', '11.1%']);
  for (const k of [1, 2, 3]) await expect(slider(page, k)).toHaveValue('11');
  await expect(probabilityReset(page)).toHaveCount(0);
  await expect
    .poll(() => figures(page))
    .toEqual(rowsWith(9, ['+2.72', '-1.34'], [2, '2', '+97.78', '+10.73']));

  // The button-state RESET keeps the custom probability, which counts with nobody on a streak.
  await moveSlider(page, 2, 20);
  await buttonStateReset(page).click();
  await expect(buttonLine(page)).toHaveText('No bounty button active');
  await expect(slider(page, 2)).toBeDisabled();
  await expect(sliderTexts(page)).toHaveText(['11.1%', '20.0%', '11.1%']);
  await expect(probabilityReset(page)).toBeVisible();
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+2.17', '+0.00']));

  // So does the Results card's RESET, and the disabled sliders' RESET still works.
  await clickTiles(page, 'P4');
  await page
    .getByRole('region', { name: 'Results' })
    .getByRole('button', { name: 'RESET' })
    .click();
  await expect(probabilityReset(page)).toBeVisible();
  await probabilityReset(page).click();
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+1.21', '+0.00']));
});

test('editing the number of players drops custom probabilities and streaks', async ({ page }) => {
  await clickTiles(page, 'P3');
  // From the keyboard: one step up from the handle's place at 11.
  await slider(page, 1).press('ArrowRight');
  await expect(sliderTexts(page)).toHaveText(['11.5%', '11.1%', '11.1%']);
  await expect(probabilityReset(page)).toBeVisible();
  await playersField(page).fill('9');
  await expect(probabilityReset(page)).toHaveCount(0);
  await expect(sliderTexts(page)).toHaveText(['11.1%', '11.1%', '11.1%']);
  await expect(buttonLine(page)).toHaveText('No bounty button active');

  await playersField(page).fill('6');
  await expect(sliderTexts(page)).toHaveText(['16.7%', '16.7%', '16.7%']);
  await clickTiles(page, 'P2');
  await expect(helpLine(page)).toHaveText(
    'Adjust if the streak holder plays harder (higher win %). Default: 16.7% (1/6)',
  );
});

test('clearing the 3-in-a-row field, then typing 15', async ({ page }) => {
  await field3(page).fill('');
  await expect(field3(page)).toHaveValue('0');
  await expect.poll(() => summary(page)).toMatchObject({ '3-in-a-row bounty:': '0 BB/player' });
  await expect(sliders(page)).toHaveCount(3); // L is still 4
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+0.22', '+0.00']));
  await field3(page).fill('15');
  await expect(field3(page)).toHaveValue('15');
  await expect.poll(() => summary(page)).toMatchObject({ '3-in-a-row bounty:': '15 BB/player' });
  // 15 and 20 BB: every ante is b[1] = (15 × 8 + 160/9) / 81 ≈ 1.70.
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+1.70', '+0.00']));
});

test('both bounty fields at 0: L falls back to 3 and everything is worth nothing', async ({
  page,
}) => {
  await field3(page).fill('0');
  await field4(page).fill('0');
  await expect(sliders(page)).toHaveCount(2);
  await expect
    .poll(() => summary(page))
    .toMatchObject({
      '3-in-a-row bounty:': '0 BB/player',
      '4-in-a-row bounty:': '0 BB/player',
    });
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+0.00', '+0.00']));
  await clickTiles(page, 'P1', 'P1', 'P1', 'P1');
  await expect(buttonLine(page)).toHaveText('Button: P1 (3 consecutive wins)');
  await expect
    .poll(() => figures(page))
    .toEqual(rowsWith(9, ['+0.00', '+0.00'], [0, '3', '+0.00', '+0.00']));
  expect((await matrixEntries(page)).flat().filter((e) => e !== '-')).toEqual(
    Array(72).fill('+0.00'),
  );
});

test('P3 on streak 4, then the 4-in-a-row bounty removed', async ({ page }) => {
  await clickTiles(page, 'P3', 'P3', 'P3', 'P3');
  await field4(page).fill('0');
  await expect(buttonLine(page)).toHaveText('Button: P3 (4 consecutive wins)');
  await expect.poll(() => summary(page)).toMatchObject({ 'Current streak:': 'P3 (4 wins)' });
  await expect(sliders(page)).toHaveCount(2);
  await expect
    .poll(() => figures(page))
    .toEqual(rowsWith(9, ['+0.97', '+0.01'], [2, '4', '+0.00', '-0.11']));
  await expectCellColour(page, 2, 3, '--red-400');
  await expectCellColour(page, 0, 2, '--gray-100');
  await expectCellColour(page, 0, 3, '--green-400');

  await tile(page, 'P3').click();
  await expect(buttonLine(page)).toHaveText('Button: P3 (4 consecutive wins)');
  await raise(page, 'P3').click();
  await expect(buttonLine(page)).toHaveText('Button: P3 (3 consecutive wins)');
  await clickTiles(page, 'P3');
  await expect(buttonLine(page)).toHaveText('Button: P3 (3 consecutive wins)');
});

test("the sliders' RESET also resets a probability whose slider went with its bounty", async ({
  page,
}) => {
  await clickTiles(page, 'P3', 'P3', 'P3');
  await moveSlider(page, 3, 30);
  await field4(page).fill('0');
  await expect(sliders(page)).toHaveCount(2);
  await expect(probabilityReset(page)).toBeVisible();
  // P3 holds the button on streak 3 = L, where the stored 30% still counts.
  const withDefault = rowsWith(9, ['+0.97', '+0.01'], [2, '3', '+0.00', '-0.11']);
  await expect.poll(() => figures(page)).not.toEqual(withDefault);
  await probabilityReset(page).click();
  await expect(probabilityReset(page)).toHaveCount(0);
  await expect.poll(() => figures(page)).toEqual(withDefault);
});

test('"-" brings a streak left above the longest payout down to it', async ({ page }) => {
  await clickTiles(page, 'P3', 'P3', 'P3', 'P3');
  await field4(page).fill('0');
  await lower(page, 'P3').click();
  await expect(buttonLine(page)).toHaveText('Button: P3 (3 consecutive wins)');
});

test('the number of players: cleared, below 2, above the ceiling', async ({ page }) => {
  await clickTiles(page, 'P3');
  await playersField(page).fill('');
  await expect(playersField(page)).toHaveValue('2');
  await expect(page.getByRole('button', { name: /^P\d+ / })).toHaveCount(2);
  await expect(tileBox(page, 'P1')).toHaveText('P1No streak');
  await expect(sliderTexts(page)).toHaveText(['50.0%', '50.0%', '50.0%']);
  for (const k of [1, 2, 3]) await expect(slider(page, k)).toHaveValue('50');

  await playersField(page).fill('-3');
  await expect(playersField(page)).toHaveValue('2');
  await playersField(page).fill('12');
  await expect(page.getByRole('button', { name: /^P\d+ / })).toHaveCount(12);
  await expect(sliderTexts(page)).toHaveText(['8.3%', '8.3%', '8.3%']);
  await playersField(page).fill('40');
  await expect(playersField(page)).toHaveValue('12');
  await expect(matrixTable(page).locator('tbody tr')).toHaveCount(12);
});

test('the preset drop-down shows its first entry again after a mode switch', async ({ page }) => {
  await choosePreset(page, '8-handed, 10/20');
  await clickTiles(page, 'P8');
  await page.getByRole('button', { name: 'Traditional' }).click();
  await page.getByRole('button', { name: 'Bounty' }).click();
  await expect(page.getByLabel('Preset')).toHaveValue('');
  await expect(playersField(page)).toHaveValue('8');
  await expect(buttonLine(page)).toHaveText('Button: P8 (1 consecutive win)');
  const label = matrixTable(page).locator('tbody th').nth(7);
  await expect(label).toHaveText('P8 (1w)');
});

test('typed text never brings NaN or an infinity to the page', async ({ page }) => {
  const fields = [playersField(page), field3(page), field4(page)];
  const typeInto = async (text: string) => {
    for (const field of fields) {
      await field.selectText();
      await page.keyboard.type(text);
      await page.keyboard.press('Tab');
    }
  };
  // Text that is no number yet changes nothing, and leaving the field shows the value in force.
  for (const text of ['-', '.', '-.', '+']) {
    await typeInto(text);
    await expect(playersField(page)).toHaveValue('9');
    await expect(field3(page)).toHaveValue('10');
    await expect(field4(page)).toHaveValue('20');
  }
  await expect.poll(() => figures(page)).toEqual(rowsWith(9, ['+1.21', '+0.00']));

  // 1e400 reads as 1 player, held at 2; as an amount it is too large for a double
  // and is held, as any amount above 1e300, where every figure stays finite.
  await typeInto('1e400');
  await expect(playersField(page)).toHaveValue('2');
  await expect(field3(page)).toHaveValue('1e+300');
  await expect(field4(page)).toHaveValue('1e+300');
  await clickTiles(page, 'P2', 'P2');
  await expect(buttonLine(page)).toHaveText('Button: P2 (2 consecutive wins)');
  await expect(page.locator('main')).not.toContainText(/NaN|inf/i);
});
