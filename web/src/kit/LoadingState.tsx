/**
 * Stands where a part of the page is still loading its script. The spinner fades in only after a
 * short wait, so a load that ends sooner shows nothing that flickers.
 */
export function LoadingState() {
  return (
    <div className="loading-state" aria-busy="true">
      <span className="loading-spinner" aria-hidden="true" />
    </div>
  );
}
