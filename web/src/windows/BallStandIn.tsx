import { invokeCommand } from '../host/bridge';
import { useRootClass } from '../host/theme';
import './windows.css';

/** Until the ball page exists: the logo, whose click brings the hidden main window back. */
export function BallStandIn() {
  useRootClass('ball-root');
  const showMain = () => {
    invokeCommand('show_main').catch(() => undefined);
  };
  return (
    <button type="button" className="standin-ball" onClick={showMain}>
      <img src="/vessa.svg" alt="" width={56} height={56} draggable={false} />
    </button>
  );
}
