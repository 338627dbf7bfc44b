import { defineConfig } from '@playwright/test';
import page from './playwright.config';

// The installable web app's tests: each serves build/web itself, under a folder
// of its own origin, so they need no preview server. Each installs the app and
// starts it again, which takes longer than a visit to the page.
export default defineConfig({
  ...page,
  testDir: 'tests/web',
  timeout: 60_000,
  webServer: undefined,
});
