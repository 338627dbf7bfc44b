import type { ChangeNote } from '../common/change';
import type { AppState } from './state';
import { encodeTable } from './tableText';

// The table's recent changes, kept so that each can be stepped back: a step
// holds the whole state from before its change, across the three modes.

export interface Step {
  before: AppState;
  field?: string;
  at: number;
}

/** How many changes can be stepped back. */
export const STEPS_KEPT = 50;

// Keys typed into one field, or a slider's drag, within this long of each other are one change.
const ONE_EDIT_MS = 2000;

/**
 * The steps after a change from `before` to `after`. A change that goes on with
 * the last one's field joins its step, which still restores the state before
 * it; one that brings that state back (the field's text undone) ends the step.
 */
export function afterChange(
  past: readonly Step[],
  before: AppState,
  after: AppState,
  note: ChangeNote,
  at: number,
): Step[] {
  const last = past.at(-1);
  const continues =
    last !== undefined &&
    note.field !== undefined &&
    last.field === note.field &&
    at - last.at < ONE_EDIT_MS;
  if (continues) {
    const back = encodeTable(last.before) === encodeTable(after);
    return [...past.slice(0, -1), ...(back ? [] : [{ ...last, at }])];
  }
  return [...past, { before, field: note.field, at }].slice(-STEPS_KEPT);
}
