// After `vite build`: writes the calculator's first state into dist/index.html, so
// a window paints the whole calculator as soon as the document and its style
// sheet are in, before the script and the engine have loaded. Until the page has
// taken over that markup the calculator is inert: nothing typed or clicked in it
// can be lost.
//
//   node scripts/prerender.mjs [page build folder, dist/ by default]
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createServer } from 'vite';

const folder = process.argv[2] ?? fileURLToPath(new URL('../../dist', import.meta.url));
const page = join(folder, 'index.html');
const emptyRoot = '<div id="root"></div>';

const vite = await createServer({
  appType: 'custom',
  logLevel: 'error',
  server: { middlewareMode: true, hmr: false },
});
try {
  const { firstStateMarkup } = await vite.ssrLoadModule('/src/firstState.tsx');
  const html = await readFile(page, 'utf8');
  if (!html.includes(emptyRoot)) throw new Error(`${page} has no ${emptyRoot}`);
  const markup = `<div id="root" inert>${firstStateMarkup()}</div>`;
  await writeFile(page, html.replace(emptyRoot, markup));
} finally {
  await vite.close();
}
