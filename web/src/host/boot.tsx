import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';
import { installContextMenuRule } from './contextMenu';
import { startLang } from './lang';
import { MainPage } from '../frame/MainPage';
import { pageForHash, type PageId } from './route';
import { BallStandIn } from '../windows/BallStandIn';
import { QuickStandIn } from '../windows/QuickStandIn';
import { RingStandIn } from '../windows/RingStandIn';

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
