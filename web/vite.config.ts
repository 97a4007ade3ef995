import { defineConfig } from 'vite';

// The pages run in Qt WebEngine 6.4 (Chromium 102): syntax and CSS are lowered to that engine.
// Everything ends up in one script bundle and one style sheet, which the native build embeds.
export default defineConfig({
  base: '/',
  esbuild: { jsx: 'automatic' },
  build: {
    target: 'chrome102',
    cssTarget: 'chrome102',
    outDir: process.env.TAVRIN_PAGES_OUT ?? 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 100_000_000,
    modulePreload: false,
    cssCodeSplit: false,
    rollupOptions: {
      // lucide-react marks its modules "use client"; that means nothing in these pages.
      onwarn(warning, warn) {
        if (warning.code === 'MODULE_LEVEL_DIRECTIVE') return;
        warn(warning);
      },
      output: {
        inlineDynamicImports: true,
        entryFileNames: 'assets/index-[hash].js',
        assetFileNames: 'assets/index-[hash][extname]',
      },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/testing/setup.ts'],
  },
});
