import type { AppState } from '../app/state';

// JSON has no infinity; the one field that may hold it (no cap on squids) is written so.
export const unlimited = 'Infinity';

/** The calculator's whole state as text for the desktop shell to keep (read back by keptTable). */
export function encodeTable(state: AppState): string {
  return JSON.stringify(state, (key, value: unknown) =>
    key === 'maxSquidsPerPlayer' && value === Infinity ? unlimited : value,
  );
}
