/// <reference types="vitest/config" />
import { readFileSync } from 'node:fs';
import { defineConfig } from 'vite';
import { standInBase } from '../tests/standin-service/address.mjs';

// The program's version, shown by the pages: the native build passes the project's version; a
// bare build and Vitest fall back to this package's.
const packageVersion = (JSON.parse(readFileSync(new URL('./package.json', import.meta.url), 'utf8')) as { version: string }).version;
const version = process.env.TAVRIN_VERSION || packageVersion;

// The online service's base address, ending in /ai: the native build passes its setting. The
// default is a loopback port that browsers refuse to connect to, so without the maker's service
// every call fails at once with the network error instead of waiting for a time-out.
const defaultServiceBase = 'http://127.0.0.1:9/ai';
const serviceBase = process.env.TAVRIN_AI_SERVICE_BASE || defaultServiceBase;
if (!/^https?:\/\/[^/?#]+(\/[^?#]*)?\/ai$/.test(serviceBase)) {
  throw new Error(`TAVRIN_AI_SERVICE_BASE must be an http(s) address whose path ends in /ai: ${serviceBase}`);
}

// Pages built for the stand-in service are the test build: only there the main page offers the
// end-to-end tests a way into the assistant's agent loop.
const testBuild = serviceBase === standInBase;

// The pages run in Qt WebEngine 6.4 (Chromium 102): syntax and CSS are lowered to that engine.
// The script is split: the first bundle holds what every window's first screen needs (with the
// tool registry and the strings), and each feature's panels and screens come as chunks that load
// when first opened. One style sheet. The native build embeds them all.
export default defineConfig({
  base: '/',
  define: {
    __TAVRIN_VERSION__: JSON.stringify(version),
    __TAVRIN_AI_SERVICE_BASE__: JSON.stringify(serviceBase),
    __TAVRIN_TEST_BUILD__: JSON.stringify(testBuild),
  },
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
        entryFileNames: 'assets/index-[hash].js',
        chunkFileNames: 'assets/[name]-[hash].js',
        assetFileNames: 'assets/index-[hash][extname]',
      },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/testing/setup.ts'],
    // A bound for a stuck test, not a speed target: on a loaded machine jsdom renders slowly.
    testTimeout: 30000,
  },
});
