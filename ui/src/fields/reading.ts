// How the text of a field becomes a value. Every field reads its text on each
// edit; text that yields no number, or yields 0, gives the field's fallback.
// A number too large for a double reads as an infinity of its sign, however many
// digits it has, and each field holds it at its own ceiling, as any other number
// above that ceiling: every value in force, and so every figure, stays finite.

const WHOLE_NUMBER = /^\s*[+-]?\d+/;
const DECIMAL_NUMBER = /^\s*[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

function numberOrFallback(read: string | undefined, fallback: number): number {
  if (read === undefined) return fallback;
  const value = Number(read.trim());
  return value !== 0 ? value : fallback;
}

/**
 * A whole number read from the start of `text`: optional white space, an optional
 * sign and digits; anything from the first other character on is ignored ("7.9"
 * reads as 7). Nothing readable, or 0, gives `fallback`.
 */
export function readWholeNumber(text: string, fallback: number): number {
  return numberOrFallback(WHOLE_NUMBER.exec(text)?.[0], fallback);
}

/**
 * A decimal number read from the start of `text`: optional white space, an optional
 * sign, digits with an optional decimal point, an optional exponent; the rest is
 * ignored. Nothing readable, or 0, gives `fallback`.
 */
export function readDecimal(text: string, fallback: number): number {
  return numberOrFallback(DECIMAL_NUMBER.exec(text)?.[0], fallback);
}

/** `value` held within [min, max]. */
export function clampToRange(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value));
}

// Every figure is an amount times at most a few hundred; beyond this size the
// figures would overflow to infinity, so larger amounts are held here.
export const largestAmount = 1e300;

/** An amount in BB: any decimal, negative values and odd fractions included; 0 when unreadable. */
export const readAmount = (text: string) =>
  clampToRange(readDecimal(text, 0), -largestAmount, largestAmount);
