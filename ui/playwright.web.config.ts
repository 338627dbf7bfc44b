import { defineConfig } from '@playwright/test';
import page from './playwright.config';

// The installable web app's tests: each serves build/web itself, under a folder
// of its own origin, so they need no preview server. Each installs the app and
// starts it once or twice more: on a busy 2-core machine that took up to 47 s,
// so a test has two minutes.
export default defineConfig({
  ...page,
  testDir: 'tests/web',
  timeout: 120_000,
  webServer: undefined,
});
