import { useEffect, useState } from 'react';
import { invokeCommand } from '../../host/bridge';

export const newContentPollMs = 3000;

/** True while recording is on and the history holds something; a failed poll keeps the last answer. */
export function useNewContent(): boolean {
  const [newContent, setNewContent] = useState(false);
  useEffect(() => {
    let active = true;
    const poll = () => {
      Promise.all([invokeCommand<unknown>('clipboard_enabled'), invokeCommand<unknown>('clipboard_list')]).then(
        ([enabled, list]) => {
          if (active) setNewContent(enabled === true && Array.isArray(list) && list.length > 0);
        },
        () => undefined,
      );
    };
    poll();
    const timer = window.setInterval(poll, newContentPollMs);
    return () => {
      active = false;
      window.clearInterval(timer);
    };
  }, []);
  return newContent;
}
