/**
 * Runs `poll` at once and every `intervalMs` while the page shows, and at once again when it
 * shows after being hidden. A hidden page asks nothing: the satellite windows spend most of
 * their life hidden, and every poll wakes the renderer and the backend. Answers the stop.
 */
export function pollWhileShown(poll: () => void, intervalMs: number): () => void {
  let timer: number | undefined;
  const follow = () => {
    if (document.visibilityState === 'hidden') {
      window.clearInterval(timer);
      timer = undefined;
    } else if (timer === undefined) {
      poll();
      timer = window.setInterval(poll, intervalMs);
    }
  };
  follow();
  document.addEventListener('visibilitychange', follow);
  return () => {
    window.clearInterval(timer);
    timer = undefined;
    document.removeEventListener('visibilitychange', follow);
  };
}
