/**
 * What an action tells the app about its change besides the new state, for Undo.
 * `field`: successive changes of one field (the keys of a typed number, a slider
 * dragged) are one step back. `cleared`: the change clears or replaces what the
 * player entered; the app then offers to undo it, saying so in these words.
 */
export interface ChangeNote {
  field?: string;
  cleared?: string;
}

/** How an action hands the app its change. */
export type Update<S> = (action: (state: S) => S, note?: ChangeNote) => void;
