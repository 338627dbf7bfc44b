// The build of the installable web app (`vite build --mode web`, into build/web):
// the same page as the desktop program's, with the policy the desktop shell sends
// as a header written into the document, a web app manifest with its icons, and a
// service worker that keeps every file of the build, so the app starts offline.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Plugin, PluginOption } from 'vite';
import { VitePWA } from 'vite-plugin-pwa';

const iconsDir = new URL('../icons/web/', import.meta.url);
// The page background: the splash screen and the phone's bars match the page.
const pageBackground = '#1a1a2e';

/** The desktop shell's policy for the page, read from its source so the two never differ. */
function pagePolicy(): string {
  const header = readFileSync(new URL('../src/lib/packed_resources.hpp', import.meta.url), 'utf8');
  const policy = /kPageContentSecurityPolicy =\s*"([^"]+)";/.exec(header)?.[1];
  if (!policy) throw new Error('packed_resources.hpp: no one-literal kPageContentSecurityPolicy');
  return policy;
}

/** The document's additions, and the icons (drawn by scripts/make-icons.sh) beside it. */
function webDocument(): Plugin {
  return {
    name: 'corvantis:web-document',
    apply: 'build',
    // Before Vite reads the document, so the web app's own script is built as a
    // second entry; the desktop page never holds it.
    transformIndexHtml: {
      order: 'pre',
      handler: () => [
        {
          tag: 'meta',
          attrs: { 'http-equiv': 'Content-Security-Policy', content: pagePolicy() },
          injectTo: 'head-prepend',
        },
        { tag: 'meta', attrs: { name: 'theme-color', content: pageBackground }, injectTo: 'head' },
        // iOS takes its home-screen icon from here, not from the manifest.
        {
          tag: 'link',
          attrs: { rel: 'apple-touch-icon', href: 'icons/apple-touch-icon.png' },
          injectTo: 'head',
        },
        {
          tag: 'script',
          attrs: { type: 'module', src: '/src/web/offerUpdates.tsx' },
          injectTo: 'head',
        },
      ],
    },
    generateBundle() {
      for (const name of readdirSync(iconsDir)) {
        const source = readFileSync(new URL(name, iconsDir));
        this.emitFile({ type: 'asset', fileName: `icons/${name}`, source });
      }
    },
  };
}

export function webApp(): PluginOption[] {
  return [
    webDocument(),
    VitePWA({
      // A new version waits until the app is next started, or until the player
      // chooses it from the notice (src/web): nothing reloads the table's figures.
      registerType: 'prompt',
      injectRegister: false,
      includeManifestIcons: false,
      manifest: {
        name: 'Corvantis',
        short_name: 'Corvantis',
        description: 'A calculator for the side games played next to a poker game',
        lang: 'en',
        start_url: './',
        scope: './',
        display: 'standalone',
        background_color: pageBackground,
        theme_color: pageBackground,
        icons: [
          { src: 'icons/192x192.png', sizes: '192x192', type: 'image/png' },
          { src: 'icons/512x512.png', sizes: '512x512', type: 'image/png' },
          {
            src: 'icons/maskable-512x512.png',
            sizes: '512x512',
            type: 'image/png',
            purpose: 'maskable',
          },
        ],
      },
      workbox: {
        // Every file of the build, so nothing is ever fetched from the host once installed.
        globPatterns: ['**/*'],
        // The plugin lists the manifest it writes itself.
        globIgnores: ['manifest.webmanifest'],
        // One service worker file, with no runtime fetched beside it.
        inlineWorkboxRuntime: true,
      },
      integration: {
        // The first state goes into the document before the service worker lists it,
        // so the list records the document as served.
        beforeBuildServiceWorker: ({ outDir }) => {
          const prerender = ['scripts/prerender.mjs', resolve(outDir)];
          execFileSync(process.execPath, prerender, { stdio: 'inherit' });
        },
      },
    }),
  ];
}
