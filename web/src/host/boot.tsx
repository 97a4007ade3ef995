import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';
import { installContextMenuRule } from './contextMenu';
import { startLang } from './lang';
import { pageForHash, type PageId } from './route';

/** Installs the context-menu rule, settles the language and renders the window's page. */
export function bootPage(pages: Readonly<Record<PageId, ComponentType>>): void {
  installContextMenuRule();
  startLang();
  const root = document.getElementById('root');
  if (!root) return;
  const Page = pages[pageForHash(window.location.hash)];
  createRoot(root).render(<Page />);
}
