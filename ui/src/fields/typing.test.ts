import { describe, expect, it } from 'vitest';
import { typedNumber } from './typing';

describe('typedNumber', () => {
  it.each([
    ['', { kind: 'beginning' }],
    ['  ', { kind: 'beginning' }],
    ['-', { kind: 'beginning' }],
    ['+', { kind: 'beginning' }],
    ['.', { kind: 'beginning' }],
    ['8', { kind: 'number', value: 8, unfinished: false }],
    ['08', { kind: 'number', value: 8, unfinished: false }],
    [' -2.50 ', { kind: 'number', value: -2.5, unfinished: false }],
    ['.5', { kind: 'number', value: 0.5, unfinished: false }],
    ['2.', { kind: 'number', value: 2, unfinished: true }],
    ['3,', { kind: 'number', value: 3, unfinished: true }],
    ['3,5', { kind: 'number', value: 3.5, unfinished: false }], // a comma is a decimal mark here
    ['1,000', { kind: 'number', value: 1, unfinished: false }],
    ['1e', { kind: 'number', value: 1, unfinished: true }],
    ['1.5E-', { kind: 'number', value: 1.5, unfinished: true }],
    ['1e2', { kind: 'number', value: 100, unfinished: false }],
    ['1.e2', { kind: 'number', value: 100, unfinished: false }],
    ['1e400', { kind: 'number', value: Infinity, unfinished: false }],
    [',', { kind: 'other' }],
    [', ', { kind: 'other' }],
    ['-,', { kind: 'other' }],
    [',5', { kind: 'other' }],
    ['e5', { kind: 'other' }],
    ['.e', { kind: 'other' }],
    ['1.5.3', { kind: 'other' }],
    ['1 2', { kind: 'other' }],
    ['0x10', { kind: 'other' }],
    ['inf', { kind: 'other' }],
    ['1,2,3', { kind: 'other' }],
  ])('%j', (text, typed) => {
    expect(typedNumber(text)).toEqual(typed);
  });
});
