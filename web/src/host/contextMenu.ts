const editable = 'input, textarea, select, [contenteditable="true"], [contenteditable=""]';

/** The browser menu shows only over editable fields. */
export function blockContextMenu(event: Event): void {
  const target = event.target;
  if (target instanceof Element && target.closest(editable)) return;
  event.preventDefault();
}

export function installContextMenuRule(): void {
  window.addEventListener('contextmenu', blockContextMenu, true);
}
