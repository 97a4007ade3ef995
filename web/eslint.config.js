import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// The pages and their tests, checked with the types the compiler sees (tsconfig.json), plus the
// rules of hooks: a missed effect dependency is a fault here, not a question of style.
export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**'] },
  js.configs.recommended,
  tseslint.configs.recommendedTypeChecked,
  {
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      // The names the compiler's unused check lets pass: a leading "_", a sibling of a rest.
      '@typescript-eslint/no-unused-vars': ['error', { varsIgnorePattern: '^_', ignoreRestSiblings: true }],
      // Passing on a caught value as it came is no new rejection reason.
      '@typescript-eslint/prefer-promise-reject-errors': ['error', { allowThrowingUnknown: true }],
    },
  },
  {
    // This file is plain JavaScript outside the compiler's project.
    files: ['eslint.config.js', 'eslint.bridge.config.js'],
    extends: [tseslint.configs.disableTypeChecked],
  },
);
