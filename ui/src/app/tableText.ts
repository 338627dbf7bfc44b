import { modes, type Mode } from '../common/modes';
import { hasFields } from '../common/records';
import { readBackBounty } from '../bounty/readBack';
import { readBackProgressive } from '../progressive/readBack';
import { readBackTraditional } from '../traditional/readBack';
import type { AppState } from './state';

/**
 * The calculator's whole state as text, kept where the page may start again
 * from it (the desktop shell's memory after the page's process died, the web
 * app's storage on the device), and read back from it. What comes back is read
 * through the same rules as the fields, tiles and sliders that make a table, so
 * every table they can make comes back whole and nothing else is started from.
 */

// JSON has no infinity; the one field that may hold it (no cap on squids) is written so.
const unlimited = 'Infinity';

export function encodeTable(state: AppState): string {
  return JSON.stringify(state, (key, value: unknown) =>
    key === 'maxSquidsPerPlayer' && value === Infinity ? unlimited : value,
  );
}

const keys: (keyof AppState)[] = [
  'mode',
  'traditionalConfig',
  'traditionalPlayers',
  'progressiveConfig',
  'progressivePlayers',
  'bountyConfig',
  'bountyPlayers',
];

/** The state a kept text describes, or null when it is not a table this calculator makes. */
export function decodeTable(text: string): AppState | null {
  let value: unknown;
  try {
    value = JSON.parse(text, (key, v) =>
      key === 'maxSquidsPerPlayer' && v === unlimited ? Infinity : v,
    );
  } catch {
    return null;
  }
  if (!hasFields(value, keys) || !modes.some((m) => m.mode === value.mode)) return null;
  const traditional = readBackTraditional(value.traditionalConfig, value.traditionalPlayers);
  const progressive = readBackProgressive(value.progressiveConfig, value.progressivePlayers);
  const bounty = readBackBounty(value.bountyConfig, value.bountyPlayers);
  if (!traditional || !progressive || !bounty) return null;
  return { mode: value.mode as Mode, ...traditional, ...progressive, ...bounty };
}
