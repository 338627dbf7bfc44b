import { describe, expect, it } from 'vitest';
import { playerCeiling, totalSquidCeiling } from '../common/limits';
import {
  formatMaxSquidsPerPlayer,
  formatMultipliers,
  maxSquidsPerPlayerRule,
  multipliersRule,
  readFirstHandSquids,
  readMaxSquidsPerPlayer,
  readMultipliers,
  readProgressiveNumPlayers,
  readSquidValue,
  readTotalSquids,
} from './fieldRules';

const longDigits = '9'.repeat(40); // finite, far above every ceiling
const overflowingDigits = '9'.repeat(400); // too large for a double: held all the same

// Each row: a text, then what the number of players, total squids, first hand
// squids and squid value read it as. Negative counts are held at the hinted
// minimum, large ones at the ceilings.
describe('count and amount fields', () => {
  it.each<[string, number, number, number, number]>([
    ['8', 8, 8, 8, 8],
    ['08', 8, 8, 8, 8],
    [' 3 ', 3, 3, 3, 3],
    ['2.7', 2, 2, 2, 2.7],
    ['1', 1, 1, 1, 1], // one player is a game of its own
    ['12', 12, 12, 12, 12],
    ['25', playerCeiling, 25, 25, 25],
    ['', 2, 1, 1, 0],
    ['-', 2, 1, 1, 0],
    ['.', 2, 1, 1, 0],
    ['0', 2, 1, 1, 0],
    ['-0', 2, 1, 1, 0],
    ['-5', 2, 1, 1, -5],
    ['1e400', 1, 1, 1, 1e150],
    ['1e2', 1, 1, 1, 100],
    ['0x10', 2, 1, 1, 0],
    ['12abc', 12, 12, 12, 12],
    ['abc', 2, 1, 1, 0],
    [longDigits, playerCeiling, totalSquidCeiling, totalSquidCeiling, 1e40 - 1],
    ['-' + longDigits, 2, 1, 1, -(1e40 - 1)],
    [overflowingDigits, playerCeiling, totalSquidCeiling, totalSquidCeiling, 1e150],
    ['-' + overflowingDigits, 2, 1, 1, -1e150],
    ['1e200', 1, 1, 1, 1e150], // held where every figure stays finite
    ['-1e200', 2, 1, 1, -1e150],
  ])('%j', (text, players, total, firstHand, value) => {
    expect(readProgressiveNumPlayers(text)).toBe(players);
    expect(readTotalSquids(text)).toBe(total);
    expect(readFirstHandSquids(text)).toBe(firstHand);
    expect(readSquidValue(text)).toBe(value);
  });
});

describe('readMaxSquidsPerPlayer', () => {
  it.each<[string, number | null]>([
    ['inf', Infinity],
    ['INF', Infinity],
    ['Infinity', Infinity],
    [' iNfInItY ', Infinity],
    ['', Infinity],
    ['   ', Infinity],
    ['3', 3],
    ['2.9', 2],
    ['12abc', 12],
    ['1e400', 1],
    [String(totalSquidCeiling + 1), totalSquidCeiling],
    [longDigits, totalSquidCeiling],
    ['0', null],
    ['-1', null],
    ['-5', null],
    ['-', null],
    ['.', null],
    ['0x10', null],
    ['abc', null],
    ['infinite', null],
    [overflowingDigits, totalSquidCeiling],
  ])('%j gives %s', (text, cap) => {
    expect(readMaxSquidsPerPlayer(text)).toBe(cap);
  });

  it('writes no cap as inf', () => {
    expect(formatMaxSquidsPerPlayer(Infinity)).toBe('inf');
    expect(formatMaxSquidsPerPlayer(3)).toBe('3');
  });
});

describe('readMultipliers', () => {
  it.each<[string, number[] | null]>([
    ['1,1,2,2,3,3,4', [1, 1, 2, 2, 3, 3, 4]],
    ['1, 1.5, 2', [1, 1.5, 2]],
    ['2,x,3', [2, 3]],
    ['1,1,2,', [1, 1, 2]],
    ['1.', [1]],
    ['0,-1', null],
    ['', null],
    ['-', null],
    ['.', null],
    [',,,', null],
    ['1e400', [1e150]],
    ['1e400,2', [1e150, 2]],
    ['-5,3', [3]],
    ['0x10', null],
    ['12abc,3', [12, 3]],
    ['1e200', [1e150]],
    [longDigits, [1e40 - 1]],
    [overflowingDigits, [1e150]],
  ])('%j gives %j', (text, list) => {
    expect(readMultipliers(text)).toEqual(list);
  });

  it('writes the list joined by commas without spaces', () => {
    expect(formatMultipliers([1, 1.5, 2])).toBe('1,1.5,2');
  });
});

// How the two text fields treat text while it is typed: text that waits changes
// nothing; unfinished text is applied only as a new value; text that spells the
// value in force stays as typed.
describe('maxSquidsPerPlayerRule while typing', () => {
  it.each<[string, boolean, number | null]>([
    // text, waits, the value it spells (null: none)
    ['i', true, null],
    ['In', true, null],
    ['infin', true, null],
    ['inf', false, Infinity],
    [' INFINITY ', false, Infinity],
    ['-', true, null],
    ['3', false, 3],
    ['2.', false, 2],
    ['2.9', false, null],
    ['infx', false, null],
    ['x', false, null],
  ])('%j', (text, waits, spelt) => {
    expect(maxSquidsPerPlayerRule.waiting(text)).toBe(waits);
    for (const cap of [2, 3, Infinity])
      expect(maxSquidsPerPlayerRule.spells(text, cap), `${cap}`).toBe(cap === spelt);
  });
});

describe('multipliersRule while typing', () => {
  it.each<[string, boolean, boolean, number[] | null]>([
    // text, waits, unfinished, the list it spells (null: none)
    ['0', true, true, null], // on its way to 0.5
    [',', true, true, null],
    ['1', false, false, [1]],
    ['1,', false, true, [1]],
    ['1, ', false, true, [1]],
    ['1, 2.', false, true, [1, 2]],
    ['1,0', false, true, [1]],
    ['1,1e', false, true, [1, 1]],
    ['1, 2, 3, 5', false, false, [1, 2, 3, 5]],
    ['1,,2', false, false, [1, 2]], // an entry being rewritten in the middle
    ['1x,2', false, false, null],
    ['-5,3', false, false, null],
    ['1e200', false, false, null], // read as the largest multiplier, 1e150
  ])('%j', (text, waits, unfinished, spelt) => {
    expect(multipliersRule.waiting(text)).toBe(waits);
    expect(multipliersRule.unfinished(text)).toBe(unfinished);
    const read = readMultipliers(text);
    if (spelt !== null) expect(read).toEqual(spelt);
    expect(read !== null && multipliersRule.spells(text, read)).toBe(spelt !== null);
  });
});
