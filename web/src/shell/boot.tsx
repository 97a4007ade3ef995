import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';
import { installContextMenuRule } from './contextMenu';
import { startLang } from './lang';
import { MainPage } from './MainPage';
import { pageForHash, type PageId } from './route';
import { BallStandIn } from './standins/BallStandIn';
import { QuickStandIn } from './standins/QuickStandIn';
import { RingStandIn } from './standins/RingStandIn';

const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainPage,
  ball: BallStandIn,
  quick: QuickStandIn,
  ring: RingStandIn,
};

/** Runs once per window when the bundle loads. */
export function bootPage(): void {
  installContextMenuRule();
  startLang();
  const root = document.getElementById('root');
  if (!root) return;
  const Page = pages[pageForHash(window.location.hash)];
  createRoot(root).render(<Page />);
}
