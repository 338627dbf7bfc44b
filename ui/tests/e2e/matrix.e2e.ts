import { expect, test, type Locator, type Page } from '@playwright/test';
import {
  bodyLooks,
  bodyRows,
  clickTiles,
  expectSameColour,
  matrixTable,
  openCalculator,
  painted,
  token,
  type Look,
} from './pageHelpers';

const names = ['P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8'];

async function look(cell: Locator): Promise<Look> {
  return { text: await painted(cell, 'color'), background: await painted(cell, 'backgroundColor') };
}

/** Text and background tokens, each with an opacity. */
async function tokens(page: Page, text: string, background: string, alpha = 1): Promise<Look> {
  return { text: await token(page, text), background: await token(page, background, alpha) };
}

function expectLook(actual: Look, expected: Look, what: string) {
  expectSameColour(actual.text, expected.text, `${what} text`);
  expectSameColour(actual.background, expected.background, `${what} background`);
}

const bodyCell = (page: Page, row: number, column: number) =>
  matrixTable(page)
    .locator('tbody tr')
    .nth(row)
    .locator('th, td')
    .nth(column + 1);

test.beforeEach(async ({ page }) => {
  await openCalculator(page);
  await page.mouse.move(0, 0);
});

test('start: every pair costs +6.86, in red on red', async ({ page }) => {
  const table = matrixTable(page);
  await expect(table.locator('thead th')).toHaveText(names);
  const rows = await bodyRows(table);
  expect(rows).toEqual(
    names.map((name, r) => [name, ...names.map((_, c) => (r === c ? '-' : '+6.86'))]),
  );
  await expect(
    page.getByText("Row player's ante adjustment when in a pot vs column player"),
  ).toBeVisible();
  await expect(
    page.getByText("= You're effectively paying X more BB ante vs this opponent"),
  ).toBeVisible();

  const up = await tokens(page, '--red-400', '--red-900', 0.5);
  const diagonal = await tokens(page, '--gray-600', '--gray-800');
  const looks = await bodyLooks(table);
  for (let r = 0; r < 8; r++) {
    for (let c = 0; c < 8; c++) {
      expectLook(looks[r][c + 1], r === c ? diagonal : up, `cell ${r},${c}`);
    }
  }
  const plain = await token(page, '--gray-100');
  expectSameColour(await painted(table.locator('thead th').first(), 'color'), plain, 'header P1');
  expectSameColour(looks[0][0].text, plain, 'row label P1');
});

test('six holders: the holders have nothing at stake, P7 and P8 a lot', async ({ page }) => {
  await clickTiles(page, 'P1', 'P2', 'P3', 'P4', 'P5', 'P6');
  const table = matrixTable(page);
  await expect
    .poll(() => bodyRows(table))
    .toEqual(
      names.map((name, r) => [
        name,
        ...names.map((_, c) => {
          if (r === c) return '-';
          if (r < 6) return '+0.00';
          return c < 6 ? '+24.00' : '+48.00';
        }),
      ]),
    );

  const green = await token(page, '--green-400');
  const plain = await token(page, '--gray-100');
  for (let i = 0; i < 8; i++) {
    const colour = i < 6 ? green : plain;
    expectSameColour(
      await painted(table.locator('thead th').nth(i), 'color'),
      colour,
      `header ${i}`,
    );
    expectSameColour(await painted(bodyCell(page, i, -1), 'color'), colour, `row label ${i}`);
  }
  const even = await tokens(page, '--gray-100', '--page-bg');
  const up = await tokens(page, '--red-400', '--red-900', 0.5);
  expectLook(await look(bodyCell(page, 0, 7)), even, 'P1 vs P8');
  expectLook(await look(bodyCell(page, 5, 6)), even, 'P6 vs P7');
  expectLook(await look(bodyCell(page, 6, 0)), up, 'P7 vs P1');
  expectLook(await look(bodyCell(page, 6, 7)), up, 'P7 vs P8');
  expectLook(await look(bodyCell(page, 7, 6)), up, 'P8 vs P7');
});

test('the matrix card follows the mode, with its marks and labels', async ({ page }) => {
  await clickTiles(page, 'P1');
  const table = matrixTable(page);
  const rowLabels = table.locator('tbody th');
  const green = await token(page, '--green-400');
  const plain = await token(page, '--gray-100');

  await page.getByRole('button', { name: 'Progressive' }).click();
  for (let i = 0; i < 3; i++)
    await page.getByRole('button', { name: 'One squid more for P2' }).click();
  await expect(rowLabels).toHaveText(['P1', 'P2 (3)', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8']);
  await expect(table.locator('thead th').nth(1)).toHaveText('P2');
  expectSameColour(await painted(rowLabels.nth(1), 'color'), green, 'row label P2 (3)');
  expectSameColour(await painted(table.locator('thead th').nth(1), 'color'), green, 'header P2');
  expectSameColour(await painted(rowLabels.nth(0), 'color'), plain, 'row label P1');
  expectSameColour(await painted(rowLabels.nth(4), 'color'), plain, 'row label P5');

  await page.getByRole('button', { name: 'Traditional' }).click();
  await expect(rowLabels).toHaveText(names);
  expectSameColour(await painted(rowLabels.nth(0), 'color'), green, 'row label P1');
  expectSameColour(await painted(rowLabels.nth(1), 'color'), plain, 'row label P2');
});
