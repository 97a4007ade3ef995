import { useEffect, useState } from 'react';
import { invokeCommand } from '../../host/bridge';

export const newContentPollMs = 3000;

/**
 * How many records a `clipboard_list` answer lists, and their serials: a plain array (no
 * serials) or {serials, items}. Null for anything else.
 */
function readListSize(answer: unknown): { count: number; serials: readonly number[] } | null {
  if (Array.isArray(answer)) return { count: answer.length, serials: [] };
  if (typeof answer !== 'object' || answer === null) return null;
  const { serials, items } = answer as { serials?: unknown; items?: unknown };
  if (!Array.isArray(serials) || !Array.isArray(items) || serials.length !== items.length) return null;
  if (!serials.every((serial) => typeof serial === 'number')) return null;
  return { count: serials.length, serials };
}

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
    // The serials of the records the last poll saw: the next answer then carries only new
    // records, and the ball keeps no text.
    let known: readonly number[] = [];
    const poll = () => {
      if (document.visibilityState === 'hidden') return;
      Promise.all([invokeCommand<unknown>('clipboard_enabled'), invokeCommand<unknown>('clipboard_list', { known })]).then(
        ([enabled, answer]) => {
          const list = readListSize(answer);
          known = list?.serials ?? [];
          if (active) setNewContent(enabled === true && list !== null && list.count > 0);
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
