import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';

export default defineConfig({
  plugins: [preact()],
  build: {
    // The desktop shell packs this folder; it lies beside src/ of the shell.
    outDir: '../dist',
    emptyOutDir: true,
  },
  preview: { port: 4173 },
  server: { port: 5173, strictPort: true },
});
