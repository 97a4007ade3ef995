import { useEffect, useState } from 'react';
import { invokeCommand } from '../../host/bridge';

export const newContentPollMs = 3000;

/**
 * True while recording is on and the history holds something; a failed poll keeps the last
 * answer. Polls only while the ball shows, and at once when it shows again: the four windows
 * share one renderer, so reading a large history would stall the main window's page too, for a
 * mark nobody can see.
 */
export function useNewContent(): boolean {
  const [newContent, setNewContent] = useState(false);
  useEffect(() => {
    let active = true;
    const poll = () => {
      if (document.visibilityState === 'hidden') return;
      Promise.all([invokeCommand<unknown>('clipboard_enabled'), invokeCommand<unknown>('clipboard_list')]).then(
        ([enabled, list]) => {
          if (active) setNewContent(enabled === true && Array.isArray(list) && list.length > 0);
        },
        () => undefined,
      );
    };
    poll();
    const timer = window.setInterval(poll, newContentPollMs);
    const onVisibility = () => {
      if (document.visibilityState === 'visible') poll();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      active = false;
      window.clearInterval(timer);
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, []);
  return newContent;
}
