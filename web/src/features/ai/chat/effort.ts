import { readStored, writeStored } from '../../../host/storage';
import type { MeAnswer } from '../../../services';

// The reasoning tier the user picks for the assistant, and the models it can run on.

export const effortStorageKey = 'tavrin-ai-effort';

export const effortLevels = ['low', 'high', 'max'] as const;

export type EffortLevel = (typeof effortLevels)[number];

export function isEffortLevel(value: unknown): value is EffortLevel {
  return typeof value === 'string' && (effortLevels as readonly string[]).includes(value);
}

/** The stored tier; anything else, or storage that cannot be read, gives "low". */
export function loadEffort(): EffortLevel {
  const stored = readStored(effortStorageKey);
  return isEffortLevel(stored) ? stored : 'low';
}

/** Keeps the tier for the next start; a store that refuses is ignored. */
export function saveEffort(level: EffortLevel): void {
  writeStored(effortStorageKey, level);
}

/** Where a tier sits on the slider, 0 to 1. */
export function effortPosition(level: string): number {
  const index = effortLevels.indexOf(level as EffortLevel);
  return index < 0 ? 0 : index / 2;
}

/** The tier at a share of the slider's track (clamped to 0..1). */
export function effortAtShare(share: number): EffortLevel {
  const clamped = Math.min(1, Math.max(0, Number.isFinite(share) ? share : 0));
  return effortLevels[Math.round(clamped * 2)];
}

/** The tier `steps` away from `level`, kept within the list. */
export function stepEffort(level: EffortLevel, steps: number): EffortLevel {
  const index = Math.min(effortLevels.length - 1, Math.max(0, effortLevels.indexOf(level) + steps));
  return effortLevels[index];
}

export interface AiModel {
  id: string;
  name: string;
  ready: boolean;
}

export const aiModels: readonly AiModel[] = [
  { id: 'deepseek-flash', name: 'DeepSeek-V4.1-Flash', ready: true },
  { id: 'deepseek-v4-pro', name: 'DeepSeek-V4-Pro', ready: false },
];

export const defaultModelId = 'deepseek-flash';

/** The model the account runs on: the `model` of its `pricing`, else the default. */
export function modelIdOf(me: MeAnswer | null | undefined): string {
  const pricing = me?.pricing;
  if (pricing !== null && typeof pricing === 'object' && !Array.isArray(pricing)) {
    const model = (pricing as Record<string, unknown>).model;
    if (typeof model === 'string' && model !== '') return model;
  }
  return defaultModelId;
}

/** A model's name, or its id when it is not one of ours. */
export function modelName(id: string): string {
  return aiModels.find((model) => model.id === id)?.name ?? id;
}
