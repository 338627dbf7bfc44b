import { describe, expect, it } from 'vitest';
import { readTraditionalNumPlayers, readTraditionalPenalty } from './fields';

describe('readTraditionalNumPlayers', () => {
  it.each([
    ['8', 8],
    ['08', 8],
    ['7.9', 7],
    ['10', 10],
    ['2', 2],
    ['', 2],
    ['0', 2],
    ['1', 2],
    ['-3', 2],
    ['11', 10],
    ['1e3', 2], // reads as 1
    ['9'.repeat(30), 10],
  ])('%j gives %i players', (text, n) => {
    expect(readTraditionalNumPlayers(text)).toBe(n);
  });
});

describe('readTraditionalPenalty', () => {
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
    expect(readTraditionalPenalty(text)).toBe(v);
  });
});
