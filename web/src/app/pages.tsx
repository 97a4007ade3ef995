import type { ComponentType } from 'react';
import { MainPage } from '../frame/MainPage';
import type { PageId } from '../host/route';
import { BallStandIn } from '../windows/BallStandIn';
import { QuickStandIn } from '../windows/QuickStandIn';
import { RingStandIn } from '../windows/RingStandIn';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

function MainWindowPage() {
  return <MainPage screens={featureScreens} panels={toolPanels} onStart={startWithMainWindow} />;
}

/** The page of each window. */
export const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainWindowPage,
  ball: BallStandIn,
  quick: QuickStandIn,
  ring: RingStandIn,
};
