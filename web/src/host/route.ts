export type PageId = 'main' | 'ball' | 'quick' | 'ring';

/** Every window loads the same page; the exact location hash picks what it shows. */
export function pageForHash(hash: string): PageId {
  switch (hash) {
    case '#ball':
      return 'ball';
    case '#quick':
      return 'quick';
    case '#ring':
      return 'ring';
    default:
      return 'main';
  }
}
