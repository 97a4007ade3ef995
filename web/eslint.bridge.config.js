import js from '@eslint/js';
import globals from 'globals';

// The bridge script the program injects into every page: one plain browser script, run as written
// in Chromium 102 ahead of the page's code, with Qt's channel library as a global. It lives beside
// the shell's sources, so this runs from the repository's root (npm run lint does that).
export default [
  {
    files: ['src/shell/page_bridge.js'],
    ...js.configs.recommended,
    languageOptions: {
      sourceType: 'script',
      ecmaVersion: 2021,
      globals: { ...globals.browser, QWebChannel: 'readonly', qt: 'readonly' },
    },
  },
];
