// How every figure on the page is written. A double is rounded from its exact
// binary value (1.005 is really 1.00499…, so it shows as 1.00), an exact half
// going away from zero. Sign and colour tests elsewhere use the unrounded value.

const MANTISSA_BITS = 52n;

/** The exact value of a finite double |x| as m × 2^e with whole m ≥ 0. */
function decompose(x: number): { m: bigint; e: number } {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, Math.abs(x));
  const bits = view.getBigUint64(0);
  const exponent = Number(bits >> MANTISSA_BITS);
  const fraction = bits & ((1n << MANTISSA_BITS) - 1n);
  // Subnormals have no hidden leading bit and the smallest exponent.
  if (exponent === 0) return { m: fraction, e: -1074 };
  return { m: fraction | (1n << MANTISSA_BITS), e: exponent - 1075 };
}

/** round(|x| × 10^d), an exact half going up, as a whole number. */
function scaledMagnitude(x: number, decimals: number): bigint {
  const { m, e } = decompose(x);
  const scaled = m * 10n ** BigInt(decimals);
  if (e >= 0) return scaled << BigInt(e);
  const divisor = 1n << BigInt(-e);
  const quotient = scaled / divisor;
  const remainder = scaled % divisor;
  return 2n * remainder >= divisor ? quotient + 1n : quotient;
}

/**
 * x with exactly `decimals` digits after the point, rounded half away from zero
 * from the exact double. A negative value (even one rounding to zero, -0.004 →
 * "-0.00") begins with "-"; a negative zero is written as zero. Values that are
 * not finite never reach the page; they are written "NaN", "inf" and "-inf".
 */
export function formatFixed(x: number, decimals: number): string {
  if (Number.isNaN(x)) return 'NaN';
  if (!Number.isFinite(x)) return x > 0 ? 'inf' : '-inf';
  // ECMAScript's toFixed is this very rule: it rounds the exact value of the
  // double, an exact half away from zero, and writes "-" for every value below
  // zero and none for a negative zero. It is far quicker than the exact
  // arithmetic below, which serves where it would switch to an exponent.
  if (Math.abs(x) < 1e21) return x.toFixed(decimals);
  const digits = scaledMagnitude(x, decimals)
    .toString()
    .padStart(decimals + 1, '0');
  const whole = digits.slice(0, digits.length - decimals);
  const fraction = decimals > 0 ? '.' + digits.slice(digits.length - decimals) : '';
  return (x < 0 ? '-' : '') + whole + fraction;
}

/** As formatFixed, with "+" in front of values of 0 or more (a negative zero included). */
export function formatSigned(x: number, decimals: number): string {
  const text = formatFixed(x, decimals);
  return x < 0 || Number.isNaN(x) ? text : '+' + text;
}

/** A probability p as a percentage with `decimals` digits after the point: 1/9 → "11.1%". */
export const formatPercent = (p: number, decimals: number) => `${formatFixed(p * 100, decimals)}%`;

/**
 * The shortest text that reads back as x: no trailing zeros ("10", "2.5", "0.1"),
 * a negative zero written as "0". Used for amounts the user typed, not for figures.
 */
export const formatShortest = (x: number) => String(x);
