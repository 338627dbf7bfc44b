import { describe, expect, it } from 'vitest';
import { formatFixed, formatPercent, formatShortest, formatSigned } from './number';

describe('formatFixed', () => {
  it.each([
    [5.625, 2, '5.63'],
    [-5.625, 2, '-5.63'],
    [12.5, 0, '13'],
    [38.5, 0, '39'],
    [-38.5, 0, '-39'],
    [0.5, 0, '1'],
    [1.5, 0, '2'],
    [2.5, 0, '3'],
    [1.005, 2, '1.00'], // really 1.00499999999999989…
    [1.015, 2, '1.01'], // really 1.01499999999999990…
    [1.025, 2, '1.02'], // really 1.02499999999999991…
    [0.125, 2, '0.13'], // an exact binary half
    [-0.375, 2, '-0.38'],
    [2.675, 2, '2.67'], // really 2.67499999999999982…
    [1.45, 1, '1.4'], // really 1.44999999999999995…
    [8.345, 2, '8.35'], // really 8.34500000000000063…
    [48 / 7, 2, '6.86'],
    [192 / 7, 2, '27.43'],
    [-150 / 7, 2, '-21.43'],
    [481 / 35, 1, '13.7'],
    [4609 / 280, 1, '16.5'],
    [12.5, 1, '12.5'],
    [0, 2, '0.00'],
    [-0, 2, '0.00'],
    [-0.004, 2, '-0.00'],
    [-0.005, 2, '-0.01'], // really -0.005000000000000000104…
    [0.007, 2, '0.01'],
    [-1e-300, 2, '-0.00'],
    [5e-324, 3, '0.000'], // the smallest subnormal
    [7, 0, '7'],
    [42, 0, '42'],
    [100, 1, '100.0'],
    [1e21, 0, '1000000000000000000000'],
    [123456789.125, 2, '123456789.13'],
    [0.1, 20, '0.10000000000000000555'],
    [Number.MAX_VALUE, 0, BigInt(Number.MAX_VALUE).toString()],
  ])('%s with %i decimals is %s', (x, d, text) => {
    expect(formatFixed(x, d)).toBe(text);
  });

  it.each([
    [NaN, 'NaN'],
    [Infinity, 'inf'],
    [-Infinity, '-inf'],
  ])('writes the non-finite %s as %s', (x, text) => {
    expect(formatFixed(x, 2)).toBe(text);
  });

  it('agrees with the exact decimal expansion on random doubles', () => {
    // A fixed-seed generator keeps the trials repeatable.
    let seed = 12345;
    const next = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    for (let trial = 0; trial < 2000; trial++) {
      const x = (next() - 0.5) * 10 ** Math.floor(next() * 8);
      const d = Math.floor(next() * 5);
      // ECMAScript's toFixed(100) is exact for these magnitudes: a reference only.
      const exact = Math.abs(x).toFixed(100);
      const [whole, fraction] = exact.split('.');
      const kept = BigInt(whole + fraction.slice(0, d));
      const rest = fraction.slice(d);
      const rounded = rest >= '5' ? kept + 1n : kept;
      const digits = rounded.toString().padStart(d + 1, '0');
      const expected =
        (x < 0 ? '-' : '') +
        digits.slice(0, digits.length - d) +
        (d > 0 ? '.' + digits.slice(digits.length - d) : '');
      expect(formatFixed(x, d)).toBe(expected);
    }
  });
});

describe('formatSigned', () => {
  it.each([
    [6.857142857142857, 2, '+6.86'],
    [0, 2, '+0.00'],
    [-0, 2, '+0.00'],
    [-0.004, 2, '-0.00'],
    [-18, 2, '-18.00'],
    [0.007, 2, '+0.01'],
    [-0.01, 2, '-0.01'],
    [5.625, 2, '+5.63'],
  ])('%s with %i decimals is %s', (x, d, text) => {
    expect(formatSigned(x, d)).toBe(text);
  });
});

describe('formatShortest', () => {
  it.each([
    [10, '10'],
    [2.5, '2.5'],
    [0, '0'],
    [-0, '0'],
    [0.1, '0.1'],
    [-3.25, '-3.25'],
    [1 / 3, '0.3333333333333333'],
    [1e300, '1e+300'],
  ])('%s is %s', (x, text) => {
    expect(formatShortest(x)).toBe(text);
  });
});

describe('formatPercent', () => {
  it.each([
    [1 / 9, 1, '11.1%'],
    [1 / 12, 1, '8.3%'],
    [2 / 3, 1, '66.7%'],
    [0.2, 1, '20.0%'],
    [0.1125, 1, '11.3%'], // 11.25 exactly after scaling: the half goes up
    [0.0005, 1, '0.1%'],
    [0.00049, 1, '0.0%'],
    [0, 1, '0.0%'],
    [-0, 1, '0.0%'],
    [1, 1, '100.0%'],
    [1 / 3, 2, '33.33%'],
    [1 / 7, 3, '14.286%'],
    [0.125, 0, '13%'],
    [0.5, 0, '50%'],
  ])('%s with %i decimals is %s', (p, decimals, text) => {
    expect(formatPercent(p, decimals)).toBe(text);
  });
});
