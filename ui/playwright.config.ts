import { defineConfig } from '@playwright/test';

// Several checkouts may run their browser tests at once on one machine.
const port = Number(process.env.E2E_PORT ?? 4173);
// The page as another server serves it (the Windows program under Wine, through
// its test bridge), instead of Vite's preview of dist/.
const servedElsewhere = process.env.E2E_BASE_URL;

// Debian's Chromium, offline and as root: no browser download, no sandbox,
// none of its background traffic.
export default defineConfig({
  testDir: 'tests/e2e',
  testMatch: '**/*.e2e.ts',
  fullyParallel: true,
  workers: 2,
  retries: 0,
  reporter: [['list']],
  use: {
    baseURL: servedElsewhere ?? `http://127.0.0.1:${port}`,
    viewport: { width: 1200, height: 800 },
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  webServer: servedElsewhere
    ? undefined
    : {
        command: `npx vite preview --strictPort --bypass-lock --host 127.0.0.1 --port ${port}`,
        url: `http://127.0.0.1:${port}`,
        reuseExistingServer: false,
        timeout: 60_000,
      },
});
