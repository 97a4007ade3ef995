import type { ComponentType } from 'react';
import { MainPage } from '../frame/MainPage';
import type { PageId } from '../host/route';
import { BallPage } from '../windows/ball/BallPage';
import { QuickPanelPage } from '../windows/quick/QuickPanelPage';
import { RingStandIn } from '../windows/RingStandIn';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

function MainWindowPage() {
  return <MainPage screens={featureScreens} panels={toolPanels} onStart={startWithMainWindow} />;
}

/** The page of each window. */
export const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainWindowPage,
  ball: BallPage,
  quick: QuickPanelPage,
  ring: RingStandIn,
};
