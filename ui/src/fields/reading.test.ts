import { describe, expect, it } from 'vitest';
import { clampToRange, readAmount, readDecimal, readWholeNumber } from './reading';

describe('readWholeNumber', () => {
  it.each([
    ['8', 8],
    ['08', 8],
    ['  7', 7],
    ['\t9', 9],
    ['+5', 5],
    ['-3', -3],
    ['7.9', 7],
    ['12abc', 12],
    ['1e3', 1],
    ['10 players', 10],
    ['', 2],
    ['   ', 2],
    ['abc', 2],
    ['-', 2],
    ['+', 2],
    ['.5', 2],
    ['0', 2],
    ['-0', 2],
    ['000', 2],
    ['- 4', 2],
    ['9'.repeat(400), Infinity], // too large for a double: each field holds it at its ceiling
    ['-' + '9'.repeat(400), -Infinity],
  ])('%j reads as %s with fallback 2', (text, value) => {
    expect(readWholeNumber(text, 2)).toBe(value);
  });

  it('uses the fallback it is given', () => {
    expect(readWholeNumber('', 7)).toBe(7);
    expect(readWholeNumber('0', 1)).toBe(1);
  });
});

describe('readDecimal', () => {
  it.each([
    ['6', 6],
    ['2.5', 2.5],
    ['2.', 2],
    ['.5', 0.5],
    ['-1.5', -1.5],
    ['+3', 3],
    [' 4.25', 4.25],
    ['1e2', 100],
    ['1.5E-1', 0.15],
    ['1e', 1],
    ['1e+', 1],
    ['2.5.3', 2.5],
    ['5bb', 5],
    ['', 0],
    ['-', 0],
    ['.', 0],
    ['e5', 0],
    ['abc', 0],
    ['Infinity', 0],
    ['0', 0],
    ['0.0', 0],
    ['1e400', Infinity], // too large for a double: each field holds it at its ceiling
    ['-1e400', -Infinity],
  ])('%j reads as %s with fallback 0', (text, value) => {
    expect(readDecimal(text, 0)).toBe(value);
  });

  it('gives a positive zero for a negative zero', () => {
    expect(Object.is(readDecimal('-0', 0), 0)).toBe(true);
    expect(Object.is(readDecimal('-0.0e5', 0), 0)).toBe(true);
  });

  it('uses the fallback it is given', () => {
    expect(readDecimal('', 6)).toBe(6);
  });
});

describe('clampToRange', () => {
  it.each([
    [1, 2],
    [2, 2],
    [7, 7],
    [10, 10],
    [11, 10],
    [-5, 2],
    [1e300, 10],
  ])('%s held within 2..10 is %s', (value, held) => {
    expect(clampToRange(value, 2, 10)).toBe(held);
  });
});

describe('readAmount', () => {
  it.each([
    ['6', 6],
    ['2.5', 2.5],
    ['0.3', 0.3],
    ['-4', -4],
    ['', 0],
    ['0', 0],
    ['1e2', 100],
    ['1e300', 1e300],
    ['1e308', 1e300], // any larger and the figures overflow
    ['-1e305', -1e300],
  ])('%j gives %s BB', (text, v) => {
    expect(readAmount(text)).toBe(v);
  });
});
