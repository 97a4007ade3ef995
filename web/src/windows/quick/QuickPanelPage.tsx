import { useEffect, useRef } from 'react';
import { emitEvent } from '../../host/bridge';
import * as commands from '../../host/commands';
import { useRootClass, useStoredTheme } from '../../host/theme';
import { BallMenu, type BallMenuAction } from './BallMenu';
import { FeaturesMenu } from './FeaturesMenu';
import { fitHeightSoon } from './fitHeight';
import { useQuickMode } from './useQuickMode';
import { useRecording } from './useRecording';
import '../windows.css';
import './quick.css';

const ignore = () => undefined;

function showMain(): void {
  commands.showMain().catch(ignore);
}

function hidePanel(): void {
  commands.hideQuickPanel().catch(ignore);
}

const ballMenuCommands: Readonly<Record<BallMenuAction, () => Promise<null>>> = {
  openMain: commands.showMain,
  hideBall: commands.collapseBall,
  quit: commands.quitApp,
};

/** The panel beside the ball: the quick actions or the ball's menu, as the backend's mode says. */
export function QuickPanelPage() {
  useRootClass('quick-root');
  useStoredTheme();
  const { mode, mountKey } = useQuickMode();
  const { recording, toggle } = useRecording();
  const container = useRef<HTMLDivElement>(null);
  // The window follows the height of what is shown.
  useEffect(() => fitHeightSoon(container), [recording, mode, mountKey]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') hidePanel();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const openClipboard = () => {
    // The main window still opens when it missed the screen request.
    void emitEvent('ui://screen', { screen: 'clipboard' })
      .catch(ignore)
      .then(showMain);
  };

  const toggleRecording = () => {
    void toggle().then((taken) => {
      if (taken) hidePanel();
    });
  };

  return (
    <div className="quick-page" ref={container}>
      <div key={mountKey} className="quick-card">
        {mode === 'ball' ? (
          <BallMenu onAction={(action) => void ballMenuCommands[action]().catch(ignore)} />
        ) : (
          <FeaturesMenu recording={recording} onOpenClipboard={openClipboard} onToggleRecording={toggleRecording} />
        )}
      </div>
    </div>
  );
}
