// The ring page fills a slot just before it opens a panel in the same window; the panel takes it
// once when it opens. Each window has its own slots, empty at load.

let pendingText = '';
let pendingFile = '';

export function setPendingText(text: string): void {
  pendingText = text;
}

export function setPendingFile(path: string): void {
  pendingFile = path;
}

export function takePendingText(): string {
  const text = pendingText;
  pendingText = '';
  return text;
}

export function takePendingFile(): string {
  const path = pendingFile;
  pendingFile = '';
  return path;
}

export function clearPending(): void {
  pendingText = '';
  pendingFile = '';
}
