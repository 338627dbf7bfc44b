import { describe, expect, it } from 'vitest';
import { playerCeiling } from './limits';
import { playerCountRule, readPlayerCount } from './playerCount';

describe('readPlayerCount', () => {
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
    ['11', 11], // above the stepper's 10, typed counts are taken up to the ceiling
    [String(playerCeiling), playerCeiling],
    [String(playerCeiling + 1), playerCeiling],
    ['1e3', 2], // reads as 1
    ['9'.repeat(30), playerCeiling],
    ['9'.repeat(309), playerCeiling], // too large for a double
    ['9'.repeat(10_000), playerCeiling],
  ])('%j gives %i players', (text, n) => {
    expect(readPlayerCount(text)).toBe(n);
  });
});

describe('playerCountRule while typing', () => {
  it.each([
    ['1', true], // the first key of 10, 11 or 12
    ['01', true],
    ['1.', true],
    ['-', true],
    ['.', true],
    ['', false], // read at once: 2
    ['0', false],
    ['-1', false],
    ['1.5', false],
    ['10', false],
  ])('%j waits: %s', (text, waits) => {
    expect(playerCountRule.waiting(text)).toBe(waits);
  });

  it.each([
    ['08', 8, true],
    ['8.', 8, true],
    ['8,0', 8, true],
    ['7.9', 7, false],
    ['7,9', 7, false],
    ['40', playerCeiling, false],
  ])('%j spells %i: %s', (text, n, spells) => {
    expect(playerCountRule.spells(text, n)).toBe(spells);
  });
});
