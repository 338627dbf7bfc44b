import { expect, test } from '@playwright/test';
import { openCalculator } from './pageHelpers';

// Served by a desktop program the page runs under its content security policy,
// which refuses any request outside the page's own files (as the Windows
// program's page test shows): a refused request or a script error at start
// shows here as an error on the console.
test('the page starts without an error on the console', async ({ page }) => {
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  // Taken over: the app and its engine have loaded.
  await openCalculator(page);
  expect(errors).toEqual([]);
});
