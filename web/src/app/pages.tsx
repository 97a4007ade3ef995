import type { ComponentType } from 'react';
import { MainPage } from '../frame/MainPage';
import type { PageId } from '../host/route';
import { BallStandIn } from '../windows/BallStandIn';
import { QuickStandIn } from '../windows/QuickStandIn';
import { RingPage } from '../windows/ring/RingPage';
import { fileServices } from './fileServices';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

function MainWindowPage() {
  return <MainPage screens={featureScreens} panels={toolPanels} onStart={startWithMainWindow} />;
}

function RingWindowPage() {
  return <RingPage panels={toolPanels} fileServices={fileServices} />;
}

/** The page of each window. */
export const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainWindowPage,
  ball: BallStandIn,
  quick: QuickStandIn,
  ring: RingWindowPage,
};
