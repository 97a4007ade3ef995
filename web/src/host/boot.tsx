import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';
import { installContextMenuRule } from './contextMenu';
import { installFocusOrigin } from './focusOrigin';
import { startLang } from './lang';
import { pageForHash, type PageId } from './route';

/** Installs the context-menu and focus-ring rules, settles the language and renders the window's page. */
export function bootPage(pages: Readonly<Record<PageId, ComponentType>>): void {
  installContextMenuRule();
  installFocusOrigin();
  startLang();
  const root = document.getElementById('root');
  if (!root) return;
  const Page = pages[pageForHash(window.location.hash)];
  createRoot(root).render(<Page />);
}
