import { describe, expect, it } from 'vitest';
import { playerCeiling } from './limits';
import { readPlayerCount } from './playerCount';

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
  ])('%j gives %i players', (text, n) => {
    expect(readPlayerCount(text)).toBe(n);
  });
});
