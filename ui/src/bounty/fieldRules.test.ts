import { describe, expect, it } from 'vitest';
import { playerCeiling } from '../common/limits';
import { readPlayerCount } from '../common/playerCount';
import { readAmount } from '../fields/reading';

const longDigits = '9'.repeat(40);
const overflowingDigits = '9'.repeat(400); // too large for a double

// What the bounty fields make of text a user should not type. The bounty fields
// read amounts; an amount of 0 or below then drops the payout.
describe('bounty field readers on hostile text', () => {
  it.each([
    // text, number of players, bounty
    ['', 2, 0],
    ['-', 2, 0],
    ['.', 2, 0],
    ['1e400', 2, 1e300], // the count reads the 1 before the "e"
    ['-5', 2, -5],
    ['1', 2, 1],
    ['0x10', 2, 0], // both read the 0 before the "x"
    ['12abc', 12, 12],
    ['7.9', 7, 7.9],
    [longDigits, playerCeiling, 1e40 - 1],
    ['-' + longDigits, 2, -(1e40 - 1)],
    [overflowingDigits, playerCeiling, 1e300],
    ['-' + overflowingDigits, 2, -1e300],
    ['1e301', 2, 1e300], // an amount held where every figure stays finite
  ])('%j', (text, players, bounty) => {
    expect(readPlayerCount(text)).toBe(players);
    expect(readAmount(text)).toBe(bounty);
  });
});
