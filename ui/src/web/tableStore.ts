/**
 * The installed web app's table, kept on the device in the browser's storage for
 * the app's origin, so that a reload, the phone closing the app in the background
 * or a restart for an update loses nothing. The page hands it the table as text
 * after every change; a start within `FRESH_MS` of the last change finds it.
 * Nothing of it leaves the device. Where the storage is refused or full, the app
 * keeps nothing and starts as it always did. What else the app keeps with the
 * table (the "Keep screen on" switch) is kept by the same rules, under a key of its own.
 */

/** How long a table is kept since its last change: an evening's play and the night after it. */
export const FRESH_MS = 12 * 60 * 60 * 1000;

interface Kept {
  at: number;
  text: string;
}

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null; // refused (a privacy setting, a sandboxed frame)
  }
}

function read(store: Storage, key: string): Kept | null {
  try {
    const kept: unknown = JSON.parse(store.getItem(key) ?? 'null');
    if (typeof kept !== 'object' || kept === null) return null;
    const { at, text } = kept as Record<string, unknown>;
    return typeof at === 'number' && typeof text === 'string' ? { at, text } : null;
  } catch {
    return null;
  }
}

export interface TableStore {
  /** The text of the table kept within the last 12 hours, if any. */
  keptText: string | null;
  /** Keeps the table's text, as of now. */
  hand(text: string): void;
}

/** A text kept on the device under `key` by the table's rules. */
export function webKept(key: string, now: () => number = Date.now): TableStore {
  const store = storage();
  const kept = store && read(store, key);
  const fresh = kept !== null && now() - kept.at >= 0 && now() - kept.at < FRESH_MS;
  let last = fresh ? kept.text : null;
  return {
    keptText: last,
    hand(text) {
      // The same table handed again (the first one, at start) is no change: its time stays.
      if (!store || text === last) return;
      try {
        store.setItem(key, JSON.stringify({ at: now(), text }));
        last = text;
      } catch {
        // Full, or refused: the table in play goes on; a later start shows the start state.
      }
    },
  };
}

export const webTableStore = (now: () => number = Date.now) => webKept('corvantis.table', now);
