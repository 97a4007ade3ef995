import { useEffect, useState } from 'react';
import { listenEvent, type Unlisten } from '../../host/bridge';
import { clipboardEnabled, clipboardList } from '../../host/commands';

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
 * True while recording is on and the history holds something; a failed read keeps the last
 * answer. Read at mount, on every `clipboard://changed` (sent after every change of the history
 * or of the recording switch) and when the ball shows again; never while it is hidden, nor
 * on a timer: the four windows share one renderer, so reading a large history would stall the
 * main window's page too, and an idle ball would wake the program for the same answer.
 */
export function useNewContent(): boolean {
  const [newContent, setNewContent] = useState(false);
  useEffect(() => {
    let active = true;
    // The serials of the records the last read saw: the next answer then carries only new
    // records, and the ball keeps no text.
    let known: readonly number[] = [];
    const read = () => {
      if (document.visibilityState === 'hidden') return;
      Promise.all([clipboardEnabled(), clipboardList({ known })]).then(
        ([enabled, answer]) => {
          const list = readListSize(answer);
          known = list?.serials ?? [];
          if (active) setNewContent(enabled === true && list !== null && list.count > 0);
        },
        () => undefined,
      );
    };
    read();
    let stopListening: Unlisten | null = null;
    listenEvent('clipboard://changed', read).then(
      (unlisten) => {
        if (active) stopListening = unlisten;
        else unlisten();
      },
      () => undefined,
    );
    const onVisibility = () => {
      if (document.visibilityState === 'visible') read();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      active = false;
      stopListening?.();
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, []);
  return newContent;
}
