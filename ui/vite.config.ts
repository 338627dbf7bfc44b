import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';
import { webApp } from './webApp.ts';

// `vite build` makes the page the desktop shell packs; `vite build --mode web`
// the installable web app.
export default defineConfig(({ mode }) => {
  const web = mode === 'web';
  return {
    plugins: [preact(), web && webApp()],
    // A web host may serve the app from any folder; the desktop page is its origin's root.
    base: web ? './' : '/',
    build: {
      // The desktop shell packs dist/; it lies beside src/ of the shell.
      outDir: web ? '../build/web' : '../dist',
      emptyOutDir: true,
    },
    preview: { port: 4173 },
    server: { port: 5173, strictPort: true },
  };
});
