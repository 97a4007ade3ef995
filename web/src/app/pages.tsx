import type { ComponentType } from 'react';
import { MainPage } from '../frame/MainPage';
import type { PageId } from '../host/route';
import { PageDialogHost } from '../kit/pageDialogs';
import { BallPage } from '../windows/ball/BallPage';
import { QuickPanelPage } from '../windows/quick/QuickPanelPage';
import { RingPage } from '../windows/ring/RingPage';
import { fileServices } from './fileServices';
import { featureScreens, startWithMainWindow, toolPanels } from './registry';

function MainWindowPage() {
  return (
    <>
      <MainPage screens={featureScreens} panels={toolPanels} onStart={startWithMainWindow} />
      <PageDialogHost />
    </>
  );
}

// The ring shows tool panels, which may ask.
function RingWindowPage() {
  return (
    <>
      <RingPage panels={toolPanels} fileServices={fileServices} />
      <PageDialogHost />
    </>
  );
}

/** The page of each window. */
export const pages: Readonly<Record<PageId, ComponentType>> = {
  main: MainWindowPage,
  ball: BallPage,
  quick: QuickPanelPage,
  ring: RingWindowPage,
};
