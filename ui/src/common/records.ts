import type { FieldRule } from '../fields/rule';

// Reading a kept record back (a table kept across a restart): what comes back
// is taken only where the page's own fields and controls could have made it,
// so each value is checked by the same rule that reads the field's text.

export type Fields = Record<string, unknown>;

export const isRecord = (value: unknown): value is Fields =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** A plain record whose own fields are exactly `keys` (any of `optional` may be missing). */
export function hasFields(
  value: unknown,
  keys: string[],
  optional: string[] = [],
): value is Fields {
  if (!isRecord(value)) return false;
  const own = Object.keys(value);
  return (
    keys.every((key) => Object.hasOwn(value, key)) &&
    own.every((key) => keys.includes(key) || optional.includes(key))
  );
}

const sameValue = (a: unknown, b: unknown): boolean =>
  Array.isArray(a) && Array.isArray(b)
    ? a.length === b.length && a.every((item, i) => Object.is(item, b[i]))
    : Object.is(a, b);

/**
 * Whether `value` is one the field could hold: its rule, reading the field's own
 * writing of the value, gives the value back.
 */
export function heldBy<T>(rule: FieldRule<T>, value: unknown, example: T): value is T {
  const kind = (v: unknown) => (Array.isArray(v) ? 'list' : typeof v);
  if (kind(value) !== kind(example)) return false;
  if (Array.isArray(value) && !value.every((item) => typeof item === 'number')) return false;
  return sameValue(rule.read(rule.format(value as T)), value);
}

export const isWhole = (n: unknown, low: number, high: number): n is number =>
  typeof n === 'number' && Number.isInteger(n) && n >= low && n <= high;

/**
 * A kept player list of `count` players as `create` makes it, each with its own
 * state field taken from the kept list where `valid` accepts it; null otherwise.
 */
export function keptPlayers<P extends { id: number; name: string }, K extends keyof P>(
  kept: unknown,
  created: P[],
  field: K,
  valid: (value: unknown) => value is P[K],
): P[] | null {
  if (!Array.isArray(kept) || kept.length !== created.length) return null;
  const players: P[] = [];
  for (const [i, player] of created.entries()) {
    const k = kept[i];
    if (!hasFields(k, ['id', 'name', field as string])) return null;
    if (k.id !== player.id || k.name !== player.name || !valid(k[field as string])) return null;
    players.push({ ...player, [field]: k[field as string] });
  }
  return players;
}
