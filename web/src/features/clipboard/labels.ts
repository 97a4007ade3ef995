import { isTextKey, translate } from '../../i18n';

// Kinds and filters name their texts by key: `shell.kind.` or `shell.filter.` and the name. An
// unknown name shows its would-be key, as a missing key does.
function labelOf(key: string): string {
  return isTextKey(key) ? translate(key) : key;
}

/** Label of a clipboard text kind. */
export function kindLabel(kind: string): string {
  return labelOf(`shell.kind.${kind}`);
}

/** Label of a clipboard history filter. */
export function filterLabel(filter: string): string {
  return labelOf(`shell.filter.${filter}`);
}
