// The browser shows the focus ring on a clicked control too as soon as any key is pressed while
// it keeps focus (a lone Shift, or Escape closing another window). The stylesheet shows the ring
// only for focus that the keyboard moved: the root element's `data-focus-by` says which moved it
// last, "pointer" or "keyboard".

export type FocusOrigin = 'pointer' | 'keyboard';

/** Keeps `data-focus-by` on the root element up to date; answers the function that stops it. */
export function installFocusOrigin(win: Window = window): () => void {
  const root = win.document.documentElement;
  let last: FocusOrigin = 'keyboard';
  const onPointer = () => {
    last = 'pointer';
  };
  const onKey = () => {
    last = 'keyboard';
  };
  const onFocus = () => {
    root.dataset.focusBy = last;
  };
  win.addEventListener('pointerdown', onPointer, true);
  win.addEventListener('mousedown', onPointer, true);
  win.addEventListener('keydown', onKey, true);
  win.addEventListener('focusin', onFocus, true);
  return () => {
    win.removeEventListener('pointerdown', onPointer, true);
    win.removeEventListener('mousedown', onPointer, true);
    win.removeEventListener('keydown', onKey, true);
    win.removeEventListener('focusin', onFocus, true);
  };
}
