// What a field's text is while the user is still typing it. The reading rules
// (reading.ts) say what completed text is worth; these helpers say whether text
// is only the beginning of a number, and which number the user has written, so a
// field can leave the user's own writing alone instead of rewriting it per key.

/** Typed text seen as a number. */
export type TypedNumber =
  /** A beginning without digits yet: "-", "+", ".", " ". */
  | { kind: 'beginning' }
  /**
   * A written number. `unfinished` when it stops half-way, at a decimal mark or
   * an exponent sign ("2.", "1e", "1e-"), where the next key changes no digit
   * already typed. A comma counts as a decimal mark ("3,5" writes 3.5), as in
   * much of the world; the reading rules never read it so, and a field shows
   * their reading in place of such text. A comma with no digit before it begins
   * no number (no reading rule would ever read what follows it), so a lone ","
   * is text without digits, read as the field's fallback.
   */
  | { kind: 'number'; value: number; unfinished: boolean }
  /** Anything else: letters, a second point, digits after a space. */
  | { kind: 'other' };

const WRITTEN_NUMBER = /^\s*([+-]?)(\d*)(?:([.,])(\d*))?(?:([eE])([+-]?)(\d*))?\s*$/;

export function typedNumber(text: string): TypedNumber {
  const parts = WRITTEN_NUMBER.exec(text);
  if (parts === null) return { kind: 'other' };
  const [, sign, whole, mark, fraction = '', exponent, exponentSign = '', exponentDigits = ''] =
    parts;
  if (mark === ',' && whole === '') return { kind: 'other' };
  if (whole === '' && fraction === '') return exponent ? { kind: 'other' } : { kind: 'beginning' };
  const value = Number(
    `${sign}${whole || '0'}.${fraction || '0'}e${exponentSign}${exponentDigits || '0'}`,
  );
  const unfinished = exponent ? exponentDigits === '' : mark !== undefined && fraction === '';
  return { kind: 'number', value, unfinished };
}

/** The number the text writes, if it writes one (finished or not). */
export function writtenNumber(text: string): number | undefined {
  const typed = typedNumber(text);
  return typed.kind === 'number' ? typed.value : undefined;
}
