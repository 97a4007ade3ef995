import { kindColor } from './classify';
import type { TextKind } from './types';

/** The coloured dot of a text kind. */
export function KindDot({ kind }: { kind: TextKind }) {
  return <span className="clip-kind-dot" style={{ background: kindColor(kind) }} aria-hidden="true" />;
}
